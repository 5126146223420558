#include "WavFiles.h"

#include "messages/RecordingReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint64_t k4GiB = std::uint64_t(1) << 32;
constexpr std::uint64_t kDeclared = 16000;  // bytes: a second of mono 16-bit audio at 8 kHz
constexpr std::int16_t kLastSample = 1234;
const std::atomic<bool> kGoOn{false};

// Recorders that go past 4 GiB often let the 32-bit sizes of the header wrap,
// or leave them at 0 or 0xFFFFFFFF. The samples are then read to the end of
// what the file holds (up to any trailing chunk), not to the declared size.
// The files are sparse: only the header, the last sample and a trailing chunk
// are written.
TEST(WrappedWavSize, TheSamplesAreReadToWhatTheFileHolds) {
    const struct {
        const char* name;
        std::uint32_t declared;     // data size in the header
        std::uint64_t samplesBytes; // what the file holds
        bool trailingChunk;         // a chunk follows the samples
    } cases[] = {
        {"wrapped once", kDeclared, k4GiB + kDeclared, false},
        {"wrapped once, with a chunk after the samples", kDeclared, k4GiB + kDeclared, true},
        {"wrapped twice", kDeclared, 2 * k4GiB + kDeclared, false},
        {"left at 0xFFFFFFFF", 0xFFFFFFFFu, k4GiB + kDeclared, false},
        {"left at 0", 0, k4GiB + kDeclared, false},
        {"true size with a chunk after it", kDeclared, kDeclared, true},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("big.wav"));
        WavLayout layout;
        layout.sampleRate = 8000;
        layout.declaredDataSize = c.declared;
        const std::vector<std::uint8_t> header = wavHeaderBytes(layout, c.samplesBytes);  // the RIFF size wraps too
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(header.data()), 44), 44);
        ASSERT_TRUE(file.seek(qint64(44 + c.samplesBytes - 2)));
        const std::vector<std::uint8_t> last = sampleBytes({kLastSample});
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(last.data()), 2), 2);
        if (c.trailingChunk) {
            ASSERT_EQ(file.write("LIST\x04\0\0\0INFO", 12), 12);
        }
        file.close();

        const messages::RecordingCheck check = messages::checkRecording(path);
        ASSERT_TRUE(check.info) << check.reason.toStdString();
        const std::uint64_t frames = c.samplesBytes / 2;
        EXPECT_EQ(check.info->frames, frames);
        const messages::PartSamples part = messages::readRecordingPart(path, frames - 2, 2, 0, kGoOn);
        ASSERT_TRUE(part.error.isEmpty()) << part.error.toStdString();
        ASSERT_GE(part.samples.size(), 2u);
        EXPECT_EQ(part.samples[0], 0);
        EXPECT_EQ(part.samples[1], kLastSample) << "the last sample the file holds";
        QFile::remove(path);
    }
}

}  // namespace
