#include "WavFiles.h"

#include "messages/RecordingReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cmath>
#include <functional>

namespace {

using messages::OpenRecording;
using messages::PartSamples;

constexpr int kRate = 8000;
constexpr std::uint64_t kFrames = 8000;
const std::atomic<bool> kGoOn{false};

std::vector<std::int16_t> tone() {
    std::vector<std::int16_t> samples;
    for (std::uint64_t i = 0; i < kFrames; ++i)
        samples.push_back(std::int16_t(8000.0 * std::sin(double(i) * 0.3)));
    return samples;
}

std::vector<std::int16_t> withoutSilence(const PartSamples& part) {
    const std::size_t silence = std::size_t(3 * part.sampleRate);
    return {part.samples.begin(), part.samples.end() - std::ptrdiff_t(std::min(silence, part.samples.size()))};
}

// GSM 6.10 and G.721 WAV files cannot seek: they are read from the start,
// and a later part continues the same read.
TEST(OpenRecording, KindsThatCannotSeekAreReadFromTheStartAndContinued) {
    const struct {
        const char* name;
        int format;
    } cases[] = {
        {"GSM 6.10", SF_FORMAT_WAV | SF_FORMAT_GSM610},
        {"G.721", SF_FORMAT_WAV | SF_FORMAT_G721_32},
        {"16-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".wav"));
        ASSERT_TRUE(writeSoundFile(path, c.format, 1, kRate, tone()));

        OpenRecording recording(path);
        ASSERT_TRUE(recording.check().info) << recording.check().reason.toStdString();
        const std::uint64_t frames = recording.check().info->frames;  // whole codec blocks
        EXPECT_GE(frames, kFrames);

        const PartSamples whole = messages::readRecordingPart(path, 0, frames, 0, kGoOn);
        ASSERT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
        ASSERT_EQ(withoutSilence(whole).size(), frames);

        const PartSamples first = recording.read(0, frames / 2, 0, kGoOn);
        ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
        EXPECT_TRUE(recording.continues(path, frames / 2));
        const PartSamples second = recording.read(frames / 2, frames - frames / 2, 0, kGoOn);
        ASSERT_TRUE(second.error.isEmpty()) << second.error.toStdString();
        std::vector<std::int16_t> joined = withoutSilence(first);
        const std::vector<std::int16_t> rest = withoutSilence(second);
        joined.insert(joined.end(), rest.begin(), rest.end());
        EXPECT_EQ(joined, withoutSilence(whole)) << "the two parts are the whole, in order";
    }
}

// A part continues the last read only for the same, unchanged file, from the
// frame where that read ended.
TEST(OpenRecording, APartContinuesOnlyTheSameUnchangedFileWhereTheLastReadEnded) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rec.wav"));
    const QString other = dir.filePath(QStringLiteral("other.wav"));
    const struct {
        const char* name;
        std::function<void()> change;
        QString next;
        std::uint64_t first;
        bool continues;
    } cases[] = {
        {"where the last read ended", [] {}, path, 1000, true},
        {"another frame", [] {}, path, 2000, false},
        {"another file", [] {}, other, 1000, false},
        {"grown meanwhile", [&] {
             QFile file(path);
             file.open(QIODevice::Append);
             file.write("\0\0", 2);
         }, path, 1000, false},
        {"rewritten meanwhile", [&] {
             struct stat status {};
             ::stat(QFile::encodeName(path).constData(), &status);
             const utimbuf later{status.st_atime, status.st_mtime + 10};
             ::utime(QFile::encodeName(path).constData(), &later);
         }, path, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate, tone()));
        ASSERT_TRUE(writeSoundFile(other, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate, tone()));
        OpenRecording recording(path);
        EXPECT_TRUE(recording.continues(path, 0)) << "a new file is read from its start";
        ASSERT_TRUE(recording.read(0, 1000, 0, kGoOn).error.isEmpty());
        c.change();
        EXPECT_EQ(recording.continues(c.next, c.first), c.continues);
    }
    OpenRecording refused(dir.filePath(QStringLiteral("missing.wav")));
    EXPECT_FALSE(refused.continues(dir.filePath(QStringLiteral("missing.wav")), 0));
}

}  // namespace
