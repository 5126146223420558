#include "messages/RecordingParts.h"

#include <gtest/gtest.h>

namespace {

using messages::RecordingInfo;
using messages::RecordingPart;

RecordingInfo recording(std::uint32_t rate, std::uint64_t frames) { return {frames, rate, 1}; }

struct PartCase {
    const char* name;
    RecordingInfo info;
    std::uint64_t first;
    RecordingPart part;  // first, frames, number, count
    const char* caption;
    std::uint64_t startAfterBase;
};

constexpr std::uint64_t kHour12k = 43200000;  // frames in an hour at 12 kHz

const PartCase kPartCases[] = {
    {"ExactlyAnHourIsOnePart", recording(12000, kHour12k), 0, {0, kHour12k, 1, 1}, "", 0},
    {"OneSecondIsOnePart", recording(12000, 12000), 0, {0, 12000, 1, 1}, "", 0},
    {"NinetyMinutesFirstPart", recording(12000, 64800000), 0, {0, kHour12k, 1, 2}, ", part 1 of 2", 0},
    {"NinetyMinutesSecondPart", recording(12000, 64800000), kHour12k, {kHour12k, 21600000, 2, 2}, ", part 2 of 2",
     3600},
    {"OneFrameOverAnHour", recording(12000, kHour12k + 1), kHour12k, {kHour12k, 1, 2, 2}, ", part 2 of 2", 3600},
    {"ThirdHourAt192k", recording(192000, 3 * 691200000ull), 2 * 691200000ull, {2 * 691200000ull, 691200000, 3, 3},
     ", part 3 of 3", 7200},
    {"NothingLeftAtTheEnd", recording(12000, 64800000), 64800000, {64800000, 0, 2, 2}, ", part 2 of 2", 5400},
};

void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

class RecordingPartTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(RecordingPartTest, SplitsIntoHours) {
    const PartCase& c = GetParam();
    const RecordingPart part = messages::recordingPartAt(c.info, c.first);
    EXPECT_EQ(part.first, c.part.first);
    EXPECT_EQ(part.frames, c.part.frames);
    EXPECT_EQ(part.number, c.part.number);
    EXPECT_EQ(part.count, c.part.count);
    EXPECT_EQ(part.isLast(), c.part.number == c.part.count);
    EXPECT_EQ(messages::partCaption(part), QString::fromLatin1(c.caption));
    EXPECT_EQ(messages::partStartTime(c.info, part, 1'600'000'000), 1'600'000'000 + c.startAfterBase);
}

INSTANTIATE_TEST_SUITE_P(Parts, RecordingPartTest, ::testing::ValuesIn(kPartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordingPartTest, PartsFollowOneAnotherToTheEnd) {
    const RecordingInfo info = recording(8000, 2 * 28800000ull + 5);  // two hours and five frames
    std::vector<std::uint64_t> lengths;
    for (RecordingPart part = messages::recordingPartAt(info, 0);; part = messages::recordingPartAt(info, part.next())) {
        lengths.push_back(part.frames);
        if (part.isLast())
            break;
    }
    EXPECT_EQ(lengths, (std::vector<std::uint64_t>{28800000, 28800000, 5}));
}

}  // namespace
