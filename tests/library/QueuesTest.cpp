// The text queue never hands out part of a UTF-8 character; the diagnostic
// log never writes more than the buffer holds; the sample ring tells where
// its stream broke.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DiagnosticLog.h"
#include "SpscRing.h"
#include "TextQueue.h"

namespace {

struct SplitCase {
    const char* what;
    std::string text;
    std::size_t maximum;
    std::string firstRead;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what; }

class TextQueueSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextQueueSplit, ReadEndsOnACharacterBoundaryAndKeepsTheRest) {
    const SplitCase& c = GetParam();
    vz::TextQueue queue;
    queue.append(c.text);
    std::vector<char> buffer(c.maximum + 1, '#');
    const std::size_t n = queue.read(buffer.data(), c.maximum);
    EXPECT_EQ(std::string(buffer.data(), n), c.firstRead);
    EXPECT_EQ(std::string(buffer.begin() + static_cast<long>(n), buffer.end()), std::string(c.maximum + 1 - n, '#'))
        << "wrote past the count";
    std::string rest(64, '\0');
    rest.resize(queue.read(rest.data(), rest.size()));
    EXPECT_EQ(c.firstRead + rest, c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextQueueSplit,
    ::testing::Values(
        SplitCase{"ascii", "ABCDEF", 4, "ABCD"},
        SplitCase{"whole", "AB", 10, "AB"},
        SplitCase{"zero", "AB", 0, ""},
        SplitCase{"two-byte", "A\xC3\xA9", 2, "A"},           // é cut after its first byte
        SplitCase{"three-byte", "AB\xE2\x82\xAC", 4, "AB"},   // € cut inside
        SplitCase{"four-byte", "\xF0\x9F\x93\xBB" "X", 3, ""}, // a radio emoji longer than the maximum
        SplitCase{"exact", "A\xE2\x82\xAC", 4, "A\xE2\x82\xAC"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) if (ch == '-') ch = '_';
        return name;
    });

TEST(TextQueue, DropsTheOldestTextPastItsLimitWithoutCuttingACharacter) {
    vz::TextQueue queue(4);
    queue.append("\xE2\x82\xAC\xE2\x82\xAC");  // two 3-byte characters, over the limit
    std::string out(16, '\0');
    out.resize(queue.read(out.data(), out.size()));
    EXPECT_EQ(out, "\xE2\x82\xAC");
}

TEST(DiagnosticLog, TakeNeverWritesMoreThanTheBufferHoldsAndKeepsTheRest) {
    vz::DiagnosticLog log(1000);
    log.add("first line");
    log.add("second line");
    std::vector<char> small(20, '#');
    const std::size_t n = log.take(small.data(), small.size());
    EXPECT_EQ(n, 19u);
    EXPECT_EQ(small[19], '\0');
    std::vector<char> rest(1000);
    const std::size_t m = log.take(rest.data(), rest.size());
    const std::string all = std::string(small.data()) + rest.data();
    EXPECT_EQ(all.size(), n + m);
    EXPECT_NE(all.find(" UTC first line\n"), std::string::npos);
    EXPECT_NE(all.find(" UTC second line\n"), std::string::npos);
    EXPECT_EQ(log.take(rest.data(), rest.size()), 0u);
    EXPECT_EQ(rest[0], '\0');
}

// The application reads the text line by line: a line that does not fit
// whole waits for the next call rather than being split across two.
TEST(DiagnosticLog, TakeEndsAtALineEndWhenOneFits) {
    vz::DiagnosticLog log(1000);
    log.add("sound input device 'A' stopped");
    log.add("sound input device 'B' delivers no audio");
    std::vector<char> buffer(100, '#');
    const std::size_t n = log.take(buffer.data(), 80);  // the first line and part of the second
    const std::string first(buffer.data());
    EXPECT_EQ(first.size(), n);
    EXPECT_EQ(first.find('\n'), first.size() - 1) << first;
    EXPECT_NE(first.find("'A' stopped\n"), std::string::npos) << first;
    log.take(buffer.data(), buffer.size());
    const std::string second(buffer.data());
    EXPECT_EQ(second.find('\n'), second.size() - 1) << second;
    EXPECT_NE(second.find(" UTC sound input device 'B' delivers no audio\n"), std::string::npos) << second;
}

TEST(DiagnosticLog, LinesPastTheLimitAreCountedNotKept) {
    vz::DiagnosticLog log(60);
    log.add("kept");
    log.add(std::string(100, 'x'));
    log.add(std::string(100, 'y'));
    std::vector<char> buffer(1000);
    log.take(buffer.data(), buffer.size());
    log.add("later");
    log.take(buffer.data(), buffer.size());
    const std::string text = buffer.data();
    EXPECT_NE(text.find("2 diagnostic lines were dropped"), std::string::npos) << text;
    EXPECT_NE(text.find("later"), std::string::npos);
}

}  // namespace

// Pops stop at a break and tell it before the samples that follow it: the
// decoder starts afresh exactly there. A ring that overflows breaks where
// the samples that did not fit are missing.
TEST(SpscRing, PopsStopAtABreakAndTellItBeforeTheSamplesAfter) {
    struct Pop {
        std::size_t count;
        bool broken;
    };
    const struct {
        const char* what;
        std::vector<int> pushes;  // sample counts, -1 marks a break
        std::size_t ringSize;
        std::vector<Pop> pops;  // of up to 100 samples each
    } cases[] = {
        {"no break", {30, 20}, 64, {{50, false}, {0, false}}},
        {"a break between pushes", {30, -1, 20}, 64, {{30, false}, {20, true}, {0, false}}},
        {"a break before anything", {-1, 20}, 64, {{20, true}, {0, false}}},
        {"a break after everything", {20, -1}, 64, {{20, false}, {0, true}, {0, false}}},
        {"two breaks: the later one counts", {10, -1, 10, -1, 10}, 64, {{20, false}, {10, true}, {0, false}}},
        {"an overflow", {50, 30}, 64, {{64, false}, {0, true}, {0, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vz::SpscRing ring(c.ringSize);
        const std::vector<std::int16_t> samples(100, 7);
        for (const int push : c.pushes) {
            if (push < 0)
                ring.markBreak();
            else
                ring.pushStrided(samples.data(), static_cast<std::size_t>(push), 1);
        }
        std::vector<std::int16_t> out(100);
        for (const Pop& expected : c.pops) {
            bool broken = false;
            EXPECT_EQ(ring.pop(out.data(), out.size(), &broken), expected.count);
            EXPECT_EQ(broken, expected.broken);
        }
    }
}
