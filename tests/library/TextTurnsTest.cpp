// The text of a live input and of a recording played beside it go out as one
// stream in which every line is whole and nothing of the live text is lost.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "TextQueue.h"
#include "TextTurns.h"

namespace {

using std::chrono::seconds;
using Clock = vz::TextTurns::Clock;

// One step of a scene: text of either side, a recording started or ended,
// or time passing with a look at the turn.
struct Step {
    enum Kind { Live, Recorded, Start, End, Wait } kind;
    std::string text;
    int seconds = 0;  // Wait: how long
};

Step live(std::string text) { return {Step::Live, std::move(text)}; }
Step recorded(std::string text) { return {Step::Recorded, std::move(text)}; }
Step start() { return {Step::Start, {}}; }
Step end() { return {Step::End, {}}; }
Step wait(int s) { return {Step::Wait, {}, s}; }

struct TurnCase {
    const char* what;
    std::vector<Step> steps;
    std::string out;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }

class TextTurnsScene : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TextTurnsScene, EveryLineIsWholeAndNothingLiveIsLost) {
    const TurnCase& c = GetParam();
    vz::TextQueue queue;
    vz::TextTurns turns(queue, vz::TurnWaits{seconds(10), seconds(30)});
    Clock::time_point now{seconds(1000)};
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Live: turns.live(step.text, now); break;
        case Step::Recorded: turns.recording(step.text); break;
        case Step::Start: turns.startRecording(now); break;
        case Step::End: turns.endRecording(); break;
        case Step::Wait:
            now += seconds(step.seconds);
            turns.passWhenLiveWaited(now);
            break;
        }
    }
    std::string out(4096, '\0');
    out.resize(queue.read(out.data(), out.size()));
    EXPECT_EQ(out, c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, TextTurnsScene,
    ::testing::Values(
        TurnCase{"live alone passes at once", {live("ZCZC AB"), live("12\nTEXT")}, "ZCZC AB12\nTEXT"},
        TurnCase{"a recording between live lines goes out at once, the live text after it",
                 {live("LINE ONE\n"), start(), recorded("ZCZC R"), live("LINE T"), recorded("EC\nNNNN"), live("WO\n"),
                  end(), live("THREE")},
                 "LINE ONE\nZCZC REC\nNNNN\nLINE TWO\nTHREE"},
        TurnCase{"a recording queued mid-line waits for the live line's end",
                 {live("VISIB"), start(), recorded("ZCZC REC\n"), live("ILITY POOR\nNEXT"), recorded("NNNN\n"),
                  live(" LINE\n"), end(), live("LAST\n")},
                 "VISIBILITY POOR\nZCZC REC\nNNNN\nNEXT LINE\nLAST\n"},
        TurnCase{"a recording aborted before its turn leaves no text",
                 {live("VISIB"), start(), recorded("ZCZC REC\n"), end(), live("ILITY\n")}, "VISIBILITY\n"},
        TurnCase{"a recording aborted mid-line has its line ended",
                 {live("ONE\n"), start(), recorded("ZCZC REC\nHALF"), live("TWO"), end(), live("\n")},
                 "ONE\nZCZC REC\nHALF\nTWO\n"},
        TurnCase{"a replacing recording starts after the first one's line",
                 {start(), recorded("FIRST"), start(), recorded("SECOND\n"), end()}, "FIRST\nSECOND\n"},
        TurnCase{"a live line quiet for long is ended for the recording",
                 {live("FADED"), start(), recorded("ZCZC REC\n"), wait(9), wait(1), live("BACK\n"), end()},
                 "FADED\nZCZC REC\nBACK\n"},
        TurnCase{"a live line that never ends holds the recording no longer than the longest wait",
                 {live("ENDLESS"), start(), recorded("REC\n"), wait(9), live(" A"), wait(9), live(" B"), wait(9),
                  live(" C"), wait(9), live(" D"), end()},
                 "ENDLESS A B C\nREC\n D"},
        TurnCase{"a live input silent since its last open line does not hold the recording",
                 {live("OLD"), wait(60), start(), recorded("REC\n"), end()}, "OLD\nREC\n"}),
    [](const ::testing::TestParamInfo<TurnCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
