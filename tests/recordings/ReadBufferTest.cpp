#include "WavFiles.h"

#include "messages/RecordingReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of this test program passes here, so that the largest one
// made while a recording is read can be told.
namespace {
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};
}  // namespace

void* operator new(std::size_t size) {
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load();
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

// The read buffer is sized by bytes: a small file that declares many channels
// does not make a buffer of that many channels times the frames of a read.
TEST(ReadBuffer, ItsSizeDoesNotGrowWithTheDeclaredChannels) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.wav"));
    WavLayout layout;
    layout.channels = 1024;
    layout.sampleRate = 8000;
    ASSERT_TRUE(writeWavFile(path, layout, std::vector<std::uint8_t>(8192, 1)));
    const std::atomic<bool> goOn{false};
    largest = 0;
    watching = true;
    const messages::PartSamples part = messages::readRecordingPart(path, 0, 4, 0, goOn);
    watching = false;
    ASSERT_TRUE(part.error.isEmpty()) << part.error.toStdString();
    EXPECT_EQ(part.samples.size(), 4u + 3 * 8000u);
    EXPECT_LT(largest.load(), std::size_t(1) << 20) << "bytes in one allocation";
}

}  // namespace
