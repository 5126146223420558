#include "WavFiles.h"

#include "messages/WavHeader.h"

#include <gtest/gtest.h>

namespace {

using messages::readWavHeader;
using messages::WavHeaderOutcome;

struct HeaderCase {
    const char* name;
    WavLayout layout;
    std::uint64_t dataInFile;  // bytes after the header
    WavHeaderOutcome outcome;
    std::uint64_t dataSize;  // read data size when valid
};

WavLayout with(void (*change)(WavLayout&)) {
    WavLayout layout;
    change(layout);
    return layout;
}

const HeaderCase kCases[] = {
    {"Mono16", {}, 24000, WavHeaderOutcome::Valid, 24000},
    {"Mono8", with([](WavLayout& s) { s.bitsPerSample = 8, s.sampleRate = 8000; }), 8000, WavHeaderOutcome::Valid, 8000},
    {"Stereo16", with([](WavLayout& s) { s.channels = 2, s.sampleRate = 48000; }), 192000, WavHeaderOutcome::Valid, 192000},
    {"Stereo8", with([](WavLayout& s) { s.channels = 2, s.bitsPerSample = 8; }), 2000, WavHeaderOutcome::Valid, 2000},
    {"DataSizeBeyondTheFileIsClipped", with([](WavLayout& s) { s.declaredDataSize = 1000000; }), 5000,
     WavHeaderOutcome::Valid, 5000},
    {"StreamingSizeIsClipped", with([](WavLayout& s) { s.declaredDataSize = 0xFFFFFFFF; }), 5000,
     WavHeaderOutcome::Valid, 5000},
    {"ZeroDataSizeMeansUpToTheEnd", with([](WavLayout& s) { s.declaredDataSize = 0; }), 5000,
     WavHeaderOutcome::Valid, 5000},
    {"TrailingChunkAfterTheData", with([](WavLayout& s) { s.declaredDataSize = 4000; }), 5000,
     WavHeaderOutcome::Valid, 4000},
    {"LowestRate", with([](WavLayout& s) { s.sampleRate = 8000; }), 100, WavHeaderOutcome::Valid, 100},
    {"RifxTag", with([](WavLayout& s) { s.riffTag = "RIFX"; }), 100, WavHeaderOutcome::NotRiffWave, 0},
    {"NoWaveTag", with([](WavLayout& s) { s.waveTag = "AVI "; }), 100, WavHeaderOutcome::NotRiffWave, 0},
    {"LongerFormatChunk", with([](WavLayout& s) { s.formatChunkSize = 18; }), 100, WavHeaderOutcome::NotCanonical, 0},
    {"ListChunkBeforeTheData", with([](WavLayout& s) { s.dataTag = "LIST"; }), 100, WavHeaderOutcome::NotCanonical, 0},
    {"FloatFormat", with([](WavLayout& s) { s.audioFormat = 3; }), 100, WavHeaderOutcome::NotPcm, 0},
    {"ExtensibleFormat", with([](WavLayout& s) { s.audioFormat = 0xFFFE; }), 100, WavHeaderOutcome::NotPcm, 0},
    {"NoChannels", with([](WavLayout& s) { s.channels = 0; }), 100, WavHeaderOutcome::UnsupportedChannels, 0},
    {"ThreeChannels", with([](WavLayout& s) { s.channels = 3; }), 100, WavHeaderOutcome::UnsupportedChannels, 0},
    {"ZeroRate", with([](WavLayout& s) { s.sampleRate = 0; }), 100, WavHeaderOutcome::UnsupportedSampleRate, 0},
    {"RateBelowTheDecoders", with([](WavLayout& s) { s.sampleRate = 7999; }), 100,
     WavHeaderOutcome::UnsupportedSampleRate, 0},
    {"HighestRate", with([](WavLayout& s) { s.sampleRate = 192000; }), 100, WavHeaderOutcome::Valid, 100},
    {"RateAboveSoundCards", with([](WavLayout& s) { s.sampleRate = 192001; }), 100,
     WavHeaderOutcome::UnsupportedSampleRate, 0},
    {"AbsurdRate", with([](WavLayout& s) { s.sampleRate = 0xFFFFFFFF; }), 100, WavHeaderOutcome::UnsupportedSampleRate,
     0},
    {"TwentyFourBits", with([](WavLayout& s) { s.bitsPerSample = 24; }), 120, WavHeaderOutcome::UnsupportedSampleWidth,
     0},
    {"ZeroBits", with([](WavLayout& s) { s.bitsPerSample = 0; }), 100, WavHeaderOutcome::UnsupportedSampleWidth, 0},
    {"HeaderOnly", {}, 0, WavHeaderOutcome::NoAudio, 0},
    {"LessThanOneFrame", with([](WavLayout& s) { s.channels = 2; }), 3, WavHeaderOutcome::NoAudio, 0},
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class WavHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(WavHeaderTest, ReadsOrRefusesTheHeader) {
    const HeaderCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = wavHeaderBytes(c.layout, c.dataInFile);
    const auto reading = readWavHeader(bytes, 44 + c.dataInFile);
    ASSERT_EQ(reading.outcome, c.outcome);
    if (c.outcome != WavHeaderOutcome::Valid)
        return;
    EXPECT_EQ(reading.header.channels, c.layout.channels);
    EXPECT_EQ(reading.header.sampleRate, c.layout.sampleRate);
    EXPECT_EQ(reading.header.bitsPerSample, c.layout.bitsPerSample);
    EXPECT_EQ(reading.header.dataSize, c.dataSize);
}

INSTANTIATE_TEST_SUITE_P(Headers, WavHeaderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavHeaderTruncationTest, FewerThanFortyFourBytesAreRefusedWithoutReadingPastThem) {
    const std::vector<std::uint8_t> whole = wavHeaderBytes({}, 1000);
    for (std::size_t size : {0u, 1u, 12u, 43u}) {
        // A copy of exactly `size` bytes, so a read beyond them is caught by sanitizers.
        const std::vector<std::uint8_t> truncated(whole.begin(), whole.begin() + std::ptrdiff_t(size));
        EXPECT_EQ(readWavHeader(truncated, size).outcome, WavHeaderOutcome::TooShort) << size;
        EXPECT_EQ(readWavHeader(truncated, 1044).outcome, WavHeaderOutcome::TooShort) << size;
    }
}

TEST(WavHeaderTruncationTest, AFileShorterThanItsHeaderIsTooShort) {
    const std::vector<std::uint8_t> bytes = wavHeaderBytes({}, 1000);
    EXPECT_EQ(readWavHeader(bytes, 40).outcome, WavHeaderOutcome::TooShort);
}

TEST(WavHeaderRatesTest, BytesPerHourFollowTheFormat) {
    const struct {
        std::uint32_t channels, rate, bits;
        std::uint64_t perHour, perSecond;
    } cases[] = {
        {1, 8000, 8, 28800000, 8000},
        {1, 12000, 16, 86400000, 24000},
        {2, 48000, 16, 691200000, 192000},
        {2, 11025, 8, 79380000, 22050},
    };
    for (const auto& c : cases) {
        messages::WavHeader h;
        h.channels = c.channels;
        h.sampleRate = c.rate;
        h.bitsPerSample = c.bits;
        EXPECT_EQ(h.bytesPerHour(), c.perHour) << c.channels << " x " << c.rate << " x " << c.bits;
        EXPECT_EQ(h.bytesPerSecond(), c.perSecond);
    }
}

}  // namespace
