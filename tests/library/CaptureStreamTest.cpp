// What the diagnostic text and the status block say of one capture stream,
// from the events its audio thread records.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CaptureStream.h"

namespace {

using namespace std::chrono_literals;
using Clock = vz::CaptureStream::Clock;
constexpr auto kSilence = 2s;

struct Step {
    Clock::duration at;                         // since the stream was opened
    std::function<void(vz::CaptureStream&)> happen;  // on the audio thread before the look
    std::vector<std::string> lines;             // what the look reports, without "sound input device 'R' "
    vz::InputState state;
};

void deliver(vz::CaptureStream& s) {
    const std::int16_t frames[4] = {1, 2, 3, 4};
    s.deliver(frames, 2);
}
void nothing(vz::CaptureStream&) {}

TEST(CaptureStream, EachEventIsToldOnceAndTheStateFollows) {
    using S = vz::InputState;
    const struct {
        const char* what;
        bool replacing;
        std::vector<Step> steps;
    } cases[] = {
        {"silence and audio again",
         false,
         {{0s, deliver, {}, S::Running},
          {1s, nothing, {}, S::Running},
          {3s, nothing, {"delivers no audio"}, S::Silent},
          {5s, nothing, {}, S::Silent},
          {6s, deliver, {"delivers audio again"}, S::Running}}},
        {"an end is told once and not as silence",
         false,
         {{0s, deliver, {}, S::Running},
          {1s, [](vz::CaptureStream& s) { s.markFinished(); }, {"stopped"}, S::Stopped},
          {9s, nothing, {}, S::Stopped}}},
        {"lost audio is counted, once per look",
         false,
         {{0s, [](vz::CaptureStream& s) { deliver(s); s.lose(480); s.lose(20); }, {"lost 500 samples on the way from the server"}, S::Running},
          {1s, [](vz::CaptureStream& s) { deliver(s); s.overflowed(); s.overflowed(); }, {"overflowed 2 times, losing audio"}, S::Running},
          {1s, deliver, {}, S::Running}}},
        {"a stream opened again after a stop tells its first audio",
         true,
         {{0s, nothing, {}, S::Silent}, {4s, nothing, {}, S::Silent}, {5s, deliver, {"delivers audio again"}, S::Running}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vz::CaptureStream stream("R", 2, 48000.0);
        if (c.replacing) stream.markReplacing();
        const Clock::time_point opened = Clock::now();
        for (const Step& step : c.steps) {
            step.happen(stream);
            std::vector<std::string> expected;
            for (const std::string& line : step.lines) expected.push_back("sound input device 'R' " + line);
            EXPECT_EQ(stream.watch(opened + step.at, kSilence), expected);
            EXPECT_EQ(stream.state(), step.state);
        }
    }
}

}  // namespace
