#include "WavFiles.h"

#include "messages/RecordingReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>

namespace {

using messages::PartSamples;

constexpr int kRate = 12000;
constexpr std::size_t kFrames = 3000;
const std::atomic<bool> kGoOn{false};

// Stereo samples with the extremes and random values, different on each side.
std::vector<std::int16_t> stereoSamples() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(-32768, 32767);
    std::vector<std::int16_t> samples;
    const std::int16_t edges[] = {-32768, 32767, 0, -1, 1, -32767, 255, -256};
    for (std::size_t i = 0; i < kFrames; ++i) {
        const std::int16_t left = i < std::size(edges) ? edges[i] : std::int16_t(value(random));
        samples.push_back(left);
        samples.push_back(std::int16_t(value(random)));
    }
    return samples;
}

std::vector<std::int16_t> channelOf(const std::vector<std::int16_t>& interleaved, int channel) {
    std::vector<std::int16_t> out;
    for (std::size_t i = std::size_t(channel); i < interleaved.size(); i += 2)
        out.push_back(interleaved[i]);
    return out;
}

PartSamples readAll(const QString& path, int channel, std::uint64_t first = 0) {
    return messages::readRecordingPart(path, first, kFrames, channel, kGoOn);
}

class RecordingReaderTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// Each layout holds the same audio as the canonical 16-bit file, its twin.
struct FormatCase {
    const char* name;
    std::function<bool(const QString&, const std::vector<std::int16_t>&)> write;
    int tolerance;  // in 16-bit steps
};

bool writeWith(int format, const QString& path, const std::vector<std::int16_t>& samples) {
    return writeSoundFile(path, format, 2, kRate, samples);
}

const FormatCase kFormats[] = {
    {"Pcm16", [](auto& p, auto& s) { return writeWith(SF_FORMAT_WAV | SF_FORMAT_PCM_16, p, s); }, 0},
    {"Pcm24", [](auto& p, auto& s) { return writeWith(SF_FORMAT_WAV | SF_FORMAT_PCM_24, p, s); }, 1},
    {"Pcm32", [](auto& p, auto& s) { return writeWith(SF_FORMAT_WAV | SF_FORMAT_PCM_32, p, s); }, 1},
    {"Float32", [](auto& p, auto& s) { return writeWith(SF_FORMAT_WAV | SF_FORMAT_FLOAT, p, s); }, 1},
    {"Float64", [](auto& p, auto& s) { return writeWith(SF_FORMAT_WAV | SF_FORMAT_DOUBLE, p, s); }, 1},
    {"Extensible16", [](auto& p, auto& s) { return writeWith(SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, p, s); }, 0},
    {"ExtensibleFloat", [](auto& p, auto& s) { return writeWith(SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, p, s); }, 1},
    {"Rf64", [](auto& p, auto& s) { return writeWith(SF_FORMAT_RF64 | SF_FORMAT_PCM_16, p, s); }, 0},
    {"Flac16", [](auto& p, auto& s) { return writeWith(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, p, s); }, 0},
    {"Flac24", [](auto& p, auto& s) { return writeWith(SF_FORMAT_FLAC | SF_FORMAT_PCM_24, p, s); }, 1},
    {"ListChunkBeforeData",
     [](auto& p, auto& s) { return writeWavWithExtraChunk(p, "LIST", listInfoChunk(), 2, kRate, s); }, 0},
    {"ListChunkAfterData",
     [](auto& p, auto& s) { return writeWavWithExtraChunk(p, "LIST", listInfoChunk(), 2, kRate, s, true); }, 0},
    {"DataSizeLeftAtZero",  // by a recorder that stopped before finishing its header
     [](auto& p, auto& s) {
         WavLayout layout;
         layout.channels = 2;
         layout.declaredDataSize = 0;
         return writeWavFile(p, layout, sampleBytes(s));
     },
     0},
    {"AuxiChunkBeforeData",
     [](auto& p, auto& s) {
         return writeWavWithExtraChunk(p, "auxi", std::vector<std::uint8_t>(163, 0x5A), 2, kRate, s);
     },
     0},
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class RecordingFormatTest : public RecordingReaderTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(RecordingFormatTest, ReachesTheLibraryAsItsCanonicalTwin) {
    const FormatCase& c = GetParam();
    const std::vector<std::int16_t> samples = stereoSamples();
    WavLayout canonical;
    canonical.channels = 2;
    ASSERT_TRUE(writeWavFile(path("twin.wav"), canonical, sampleBytes(samples)));
    ASSERT_TRUE(c.write(path("file"), samples));

    const messages::RecordingCheck check = messages::checkRecording(path("file"));
    ASSERT_TRUE(check.info) << check.reason.toStdString();
    EXPECT_EQ(check.info->frames, kFrames);
    EXPECT_EQ(check.info->sampleRate, std::uint32_t(kRate));
    EXPECT_EQ(check.info->channels, 2u);

    for (const int channel : {0, 1}) {
        SCOPED_TRACE(channel == 0 ? "left" : "right");
        const PartSamples twin = readAll(path("twin.wav"), channel);
        const PartSamples part = readAll(path("file"), channel);
        ASSERT_TRUE(part.error.isEmpty()) << part.error.toStdString();
        EXPECT_EQ(part.sampleRate, kRate);
        ASSERT_EQ(part.samples.size(), kFrames + 3 * kRate) << "the audio, then three seconds of silence";
        ASSERT_EQ(part.samples.size(), twin.samples.size());
        const std::vector<std::int16_t> expected = channelOf(samples, channel);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), twin.samples.begin()));
        for (std::size_t i = 0; i < part.samples.size(); ++i)
            ASSERT_LE(std::abs(part.samples[i] - twin.samples[i]), c.tolerance) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordingFormatTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingReaderTest, EightBitValuesBecomeSigned16BitSteps) {
    WavLayout layout;
    layout.bitsPerSample = 8;
    layout.channels = 2;
    ASSERT_TRUE(writeWavFile(path("8bit.wav"), layout, {0, 9, 128, 9, 255, 9, 1, 9, 127, 9}));
    const PartSamples part = messages::readRecordingPart(path("8bit.wav"), 0, 5, 0, kGoOn);
    ASSERT_TRUE(part.error.isEmpty());
    EXPECT_EQ(std::vector<std::int16_t>(part.samples.begin(), part.samples.begin() + 5),
              (std::vector<std::int16_t>{-32640, 0, 32385, -32385, -255}));
}

TEST_F(RecordingReaderTest, AMonoRecordingGivesItsOneChannelWhicheverIsChosen) {
    const std::vector<std::int16_t> samples = {5, -6, 7};
    ASSERT_TRUE(writeWavFile(path("mono.wav"), WavLayout{}, sampleBytes(samples)));
    for (const int channel : {0, 1}) {
        const PartSamples part = messages::readRecordingPart(path("mono.wav"), 0, 3, channel, kGoOn);
        EXPECT_EQ(std::vector<std::int16_t>(part.samples.begin(), part.samples.begin() + 3), samples);
    }
}

TEST_F(RecordingReaderTest, ReadsOnlyThePartFromItsFirstFrame) {
    const std::vector<std::int16_t> samples = stereoSamples();
    ASSERT_TRUE(writeSoundFile(path("rec.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, kRate, samples));
    const PartSamples part = messages::readRecordingPart(path("rec.wav"), 1000, 3, 1, kGoOn);
    ASSERT_EQ(part.samples.size(), 3u + 3 * kRate);
    EXPECT_EQ(std::vector<std::int16_t>(part.samples.begin(), part.samples.begin() + 3),
              (std::vector<std::int16_t>{samples[2001], samples[2003], samples[2005]}));

    const PartSamples beyond = messages::readRecordingPart(path("rec.wav"), kFrames - 2, 1000, 0, kGoOn);
    EXPECT_EQ(beyond.samples.size(), 2u + 3 * kRate) << "a file that ends early gives what it holds";

    for (const std::uint64_t first : {std::uint64_t(kFrames), std::uint64_t(kFrames) + 5000}) {
        const PartSamples gone = messages::readRecordingPart(path("rec.wav"), first, 1000, 0, kGoOn);
        EXPECT_EQ(gone.error, QStringLiteral("no audio")) << "a part the file no longer holds, from " << first;
        EXPECT_TRUE(gone.samples.empty());
    }
}

// A tone in the band comes through; a stronger one that would fold onto
// the band at the reduced rate does not.
TEST_F(RecordingReaderTest, FasterRecordingsAreHandedOverAtTheDecoderRateWithoutAliases) {
    const struct {
        int rate;
        std::int64_t handedOverRate;
    } cases[] = {{96000, 48000}, {192000, 48000}, {44100, 44100}, {100000, 33333}};
    constexpr double kWanted = 1500.0, kFoldsTo = 700.0, kPi = 3.14159265358979323846;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const std::size_t step = std::size_t(messages::reductionStep(std::uint32_t(c.rate)));
        const double unwanted = step == 1 ? 0.0 : double(c.rate) / double(step) + kFoldsTo;
        const auto wanted = [&](double at) { return 8000.0 * std::cos(2.0 * kPi * kWanted * at / c.rate); };
        std::vector<std::int16_t> samples(std::size_t(c.rate / 10));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::int16_t(std::lround(wanted(double(i)) + 16000.0 * std::cos(2.0 * kPi * unwanted * double(i) / c.rate)));
        ASSERT_TRUE(writeSoundFile(path("fast.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, c.rate, samples));
        const PartSamples part = messages::readRecordingPart(path("fast.wav"), 0, samples.size(), 0, kGoOn);
        EXPECT_EQ(part.sampleRate, c.handedOverRate);
        const std::size_t groups = (samples.size() + step - 1) / step;
        ASSERT_EQ(part.samples.size(), groups + std::size_t(3 * c.handedOverRate));
        // Away from the ends, where the filter sees silence beyond the part.
        constexpr std::size_t kEdge = 100;
        for (std::size_t g = kEdge; g + kEdge < groups; ++g)
            ASSERT_NEAR(part.samples[g], step == 1 ? samples[g] : wanted(double(g * step)), 40.0) << g;
    }
}

TEST_F(RecordingReaderTest, ACancelledReadStopsAsAborted) {
    ASSERT_TRUE(writeWavFile(path("rec.wav"), WavLayout{}, std::vector<std::uint8_t>(24000, 0)));
    const std::atomic<bool> cancelled{true};
    const PartSamples part = messages::readRecordingPart(path("rec.wav"), 0, 12000, 0, cancelled);
    EXPECT_EQ(part.error, QStringLiteral("aborted"));
    EXPECT_TRUE(part.samples.empty());
}

TEST_F(RecordingReaderTest, WhatCannotBeDecodedIsRefusedWithItsReason) {
    std::vector<UnusableRecording> cases = writeUnusableRecordings(QDir(dir.path()));
    ASSERT_FALSE(cases.empty());
    cases.push_back({".", "not a sound file"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const messages::RecordingCheck check = messages::checkRecording(path(c.file));
        EXPECT_FALSE(check.info);
        EXPECT_EQ(check.reason.toStdString(), c.reason);
        EXPECT_EQ(readAll(path(c.file), 0).error.toStdString(), c.reason);
    }
}

}  // namespace
