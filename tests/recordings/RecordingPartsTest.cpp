#include "messages/RecordingParts.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using messages::RecordingPart;
using messages::WavHeader;

WavHeader header(std::uint32_t channels, std::uint32_t rate, std::uint32_t bits, std::uint64_t dataSize) {
    WavHeader h;
    h.channels = channels;
    h.sampleRate = rate;
    h.bitsPerSample = bits;
    h.dataSize = dataSize;
    return h;
}

struct PartCase {
    const char* name;
    WavHeader header;
    std::uint64_t offset;
    RecordingPart part;  // offset, length, number, count
    const char* caption;
    std::uint64_t startAfterBase;
};

constexpr std::uint64_t kHour12k = 86400000;  // mono 16-bit at 12 kHz

const PartCase kPartCases[] = {
    {"ExactlyAnHourIsOnePart", header(1, 12000, 16, kHour12k), 44, {44, kHour12k, 1, 1}, "", 0},
    {"NewFileOffsetZeroIsTheFirstPart", header(1, 12000, 16, 24000), 0, {44, 24000, 1, 1}, "", 0},
    {"NinetyMinutesFirstPart", header(1, 12000, 16, 129600000), 44, {44, kHour12k, 1, 2}, ", part 1 of 2", 0},
    {"NinetyMinutesSecondPart", header(1, 12000, 16, 129600000), 44 + kHour12k, {44 + kHour12k, 43200000, 2, 2},
     ", part 2 of 2", 3600},
    {"OneFrameOverAnHour", header(1, 12000, 16, kHour12k + 2), 44 + kHour12k, {44 + kHour12k, 2, 2, 2},
     ", part 2 of 2", 3600},
    {"ThirdHourOfStereo48k", header(2, 48000, 16, 3 * 691200000ull), 44 + 2 * 691200000ull,
     {44 + 2 * 691200000ull, 691200000, 3, 3}, ", part 3 of 3", 7200},
    {"NothingLeftAtTheEnd", header(1, 12000, 16, 129600000), 44 + 129600000, {44 + 129600000, 0, 2, 2},
     ", part 2 of 2", 5400},
};

void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

class RecordingPartTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(RecordingPartTest, SplitsIntoHours) {
    const PartCase& c = GetParam();
    const RecordingPart part = messages::recordingPartAt(c.header, c.offset);
    EXPECT_EQ(part.offset, c.part.offset);
    EXPECT_EQ(part.length, c.part.length);
    EXPECT_EQ(part.number, c.part.number);
    EXPECT_EQ(part.count, c.part.count);
    EXPECT_EQ(part.isLast(), c.part.number == c.part.count);
    EXPECT_EQ(messages::partCaption(part), QString::fromLatin1(c.caption));
    EXPECT_EQ(messages::partStartTime(c.header, part, 1'600'000'000), 1'600'000'000 + c.startAfterBase);
}

INSTANTIATE_TEST_SUITE_P(Parts, RecordingPartTest, ::testing::ValuesIn(kPartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordingPartTest, PartsFollowOneAnotherToTheEnd) {
    const WavHeader h = header(2, 8000, 8, 2 * 57600000ull + 10);  // two hours and five frames
    std::vector<std::uint64_t> lengths;
    for (RecordingPart part = messages::recordingPartAt(h, 0);; part = messages::recordingPartAt(h, part.nextOffset())) {
        lengths.push_back(part.length);
        if (part.isLast())
            break;
    }
    EXPECT_EQ(lengths, (std::vector<std::uint64_t>{57600000, 57600000, 10}));
}

struct ConversionCase {
    const char* name;
    WavHeader header;
    std::vector<std::uint8_t> bytes;
    std::vector<std::int16_t> samples;
};

const ConversionCase kConversions[] = {
    {"EightBitMono", header(1, 8000, 8, 0), {0, 128, 255, 1, 127}, {-32640, 0, 32385, -32385, -255}},
    {"SixteenBitMonoLittleEndian", header(1, 8000, 16, 0), {0x34, 0x12, 0x00, 0x80, 0xFF, 0x7F, 0xFF, 0xFF},
     {0x1234, -32768, 32767, -1}},
    {"SixteenBitStereoKeepsTheLeft", header(2, 8000, 16, 0), {0x01, 0x00, 0xFF, 0x7F, 0x02, 0x00, 0x00, 0x80},
     {1, 2}},
    {"EightBitStereoKeepsTheLeft", header(2, 8000, 8, 0), {255, 0, 0, 255, 128, 7}, {32385, -32640, 0}},
    {"IncompleteSixteenBitSampleIsLeftOut", header(1, 8000, 16, 0), {0x01, 0x00, 0x02}, {1}},
    {"IncompleteStereoPairIsLeftOut", header(2, 8000, 16, 0), {0x01, 0x00, 0x09, 0x00, 0x02, 0x00}, {1}},
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class SampleConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(SampleConversionTest, GivesSixteenBitMono) {
    const ConversionCase& c = GetParam();
    std::vector<std::int16_t> samples;
    messages::appendMonoSamples(c.bytes, c.header, samples);
    EXPECT_EQ(samples, c.samples);
}

INSTANTIATE_TEST_SUITE_P(Conversions, SampleConversionTest, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording whose 16-bit samples count up from 1, as the bytes of a file.
QByteArray countingRecording(std::uint32_t channels, std::uint64_t frames) {
    QByteArray bytes(44, 'h');
    for (std::uint64_t i = 0; i < frames * channels; ++i) {
        const std::uint16_t value = std::uint16_t(i + 1);
        bytes.append(char(value & 0xFF)).append(char(value >> 8));
    }
    return bytes;
}

std::vector<std::int16_t> readPart(QByteArray bytes, const WavHeader& h, std::uint64_t offset, std::uint64_t length) {
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    RecordingPart part = messages::recordingPartAt(h, offset);
    part.length = length;
    return messages::readPartSamples(file, h, part);
}

TEST(ReadPartSamplesTest, OneSecondAt12kHzIsHandedOverWithThreeSecondsOfSilence) {
    const WavHeader h = header(1, 12000, 16, 24000);
    const std::vector<std::int16_t> samples = readPart(countingRecording(1, 12000), h, 44, 24000);
    ASSERT_EQ(samples.size(), 48000u);
    EXPECT_EQ(samples[0], 1);
    EXPECT_EQ(samples[11999], 12000);
    EXPECT_TRUE(std::all_of(samples.begin() + 12000, samples.end(), [](std::int16_t s) { return s == 0; }));
}

TEST(ReadPartSamplesTest, ReadsOnlyThePartAtItsOffset) {
    const WavHeader h = header(2, 8000, 16, 40);
    const std::vector<std::int16_t> samples = readPart(countingRecording(2, 10), h, 44 + 8, 12);
    ASSERT_EQ(samples.size(), 3u + 24000u);
    EXPECT_EQ(std::vector<std::int16_t>(samples.begin(), samples.begin() + 3), (std::vector<std::int16_t>{5, 7, 9}));
}

TEST(ReadPartSamplesTest, AFileThatEndsEarlyGivesWhatItHolds) {
    const WavHeader h = header(1, 8000, 16, 1000);
    const std::vector<std::int16_t> samples = readPart(countingRecording(1, 4), h, 44, 1000);
    ASSERT_EQ(samples.size(), 4u + 24000u);
    EXPECT_EQ(samples[3], 4);
}

TEST(ReadPartSamplesTest, ALongPartReadInSeveralChunksKeepsEveryFrame) {
    // Over a megabyte of stereo frames: every left sample must stay in step.
    constexpr std::uint64_t kFrames = 300000;
    const WavHeader h = header(2, 8000, 16, kFrames * 4);
    const std::vector<std::int16_t> samples = readPart(countingRecording(2, kFrames), h, 44, kFrames * 4);
    ASSERT_EQ(samples.size(), kFrames + 24000);
    for (std::uint64_t i = 0; i < kFrames; ++i)
        ASSERT_EQ(samples[i], std::int16_t(std::uint16_t(2 * i + 1))) << i;
}

}  // namespace
