#include "WavFiles.h"

#include "messages/RecordingQueue.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr double kNow = 1'700'000'000.25;
constexpr std::uint64_t kHour8k = 28800000;  // frames of an hour at 8 kHz

// A part taken from the queue, as the loader's check finds it.
struct PreparedPart {
    QString file;
    messages::RecordingInfo info;
    messages::RecordingPart part;
};

// What one step of the queue gives: a part, a refused file, or neither.
struct QueueStep {
    std::optional<PreparedPart> part;
    QString refusedFile;
    QString reason;
};

// The queue, with the loader's check of each part it gives.
struct Queue : messages::RecordingQueue {
    // The window takes the next part; the loader checks its file and the
    // window hears what the check found.
    QueueStep prepare(double now = kNow) {
        const std::optional<messages::QueuedPart> next = takeNextPart(now);
        if (!next)
            return {};
        const messages::RecordingCheck check = messages::checkRecording(next->file);
        if (!check.info) {
            dropRefusedHead();
            return {std::nullopt, next->file, check.reason};
        }
        const messages::RecordingPart part = messages::recordingPartAt(*check.info, next->first);
        if (part.frames == 0) {
            dropRefusedHead();
            return {};
        }
        partChecked(part);
        return {PreparedPart{next->file, *check.info, part}, {}, {}};
    }
};

class RecordingQueueTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QString wav(const char* name, std::uint64_t dataBytes) {
        EXPECT_TRUE(writeWavFile(path(name), WavLayout{}, std::vector<std::uint8_t>(dataBytes, 0)));
        return path(name);
    }

    QString longWav(const char* name, std::uint64_t frames) {
        WavLayout layout;
        layout.sampleRate = 8000;
        layout.bitsPerSample = 8;
        EXPECT_TRUE(writeLongWavFile(path(name), layout, frames));
        return path(name);
    }

    QTemporaryDir dir;
    Queue queue;
};

TEST_F(RecordingQueueTest, AOnePartFileLeavesTheQueueWithItsPart) {
    const QString file = wav("one.wav", 24000);
    queue.files = {file};
    const auto step = queue.prepare();
    ASSERT_TRUE(step.part);
    EXPECT_EQ(step.part->file, file);
    EXPECT_EQ(step.part->part.first, 0u);
    EXPECT_EQ(step.part->part.frames, 12000u);
    EXPECT_TRUE(queue.files.isEmpty());
    EXPECT_EQ(queue.state, 1);
    EXPECT_EQ(queue.position, 0);
    EXPECT_EQ(queue.bytesToRead, 12000u);
    EXPECT_TRUE(queue.partText.isEmpty());
    EXPECT_EQ(queue.fileStartTime, kNow);
}

TEST_F(RecordingQueueTest, ALongFileStaysAtTheHeadUntilItsLastPart) {
    const QString file = longWav("long.wav", kHour8k * 3 / 2);
    const QString next = wav("next.wav", 24000);
    queue.files = {file, next};

    const auto first = queue.prepare();
    ASSERT_TRUE(first.part);
    EXPECT_EQ(first.part->part.first, 0u);
    EXPECT_EQ(first.part->part.frames, kHour8k);
    EXPECT_EQ(queue.partText, QStringLiteral(", part 1 of 2"));
    EXPECT_EQ(queue.files, (QStringList{file, next}));
    EXPECT_EQ(queue.position, std::int64_t(kHour8k));

    EXPECT_FALSE(queue.prepare().part) << "a part is under way";
    queue.state = 0;
    const auto second = queue.prepare(kNow + 5000);
    ASSERT_TRUE(second.part);
    EXPECT_EQ(second.part->part.first, kHour8k);
    EXPECT_EQ(second.part->part.frames, kHour8k / 2);
    EXPECT_EQ(queue.partText, QStringLiteral(", part 2 of 2"));
    EXPECT_EQ(queue.files, QStringList{next});
    EXPECT_EQ(queue.position, 0);
    EXPECT_EQ(queue.fileStartTime, kNow) << "the recording's start stays that of its first part";

    queue.state = 0;
    const auto third = queue.prepare(kNow + 9000);
    ASSERT_TRUE(third.part);
    EXPECT_EQ(third.part->file, next);
    EXPECT_EQ(third.part->part.first, 0u);
    EXPECT_TRUE(queue.partText.isEmpty());
    EXPECT_EQ(queue.fileStartTime, kNow + 9000);
}

TEST_F(RecordingQueueTest, AFileThatCannotBeDecodedLeavesTheQueueWithItsReasonAndTheNextOneFollows) {
    const QString good = wav("good.wav", 3000);
    queue.files = {path("missing.wav"), dir.path(), good};
    for (const char* reason : {"could not be read: No such file or directory", "not a sound file"}) {
        const QString refused = queue.files.first();
        const auto step = queue.prepare();
        EXPECT_FALSE(step.part);
        EXPECT_EQ(step.refusedFile, refused);
        EXPECT_EQ(step.reason.toStdString(), reason);
        EXPECT_EQ(queue.state, 0);
        EXPECT_EQ(queue.position, 0);
    }
    const auto step = queue.prepare();
    ASSERT_TRUE(step.part);
    EXPECT_EQ(step.part->file, good);
}

TEST_F(RecordingQueueTest, AFileThatShrankUnderwayLeavesTheQueue) {
    const QString file = longWav("long.wav", kHour8k + 8000);
    queue.files = {file};
    ASSERT_TRUE(queue.prepare().part);
    QFile(file).resize(44 + kHour8k);  // cut to the first hour
    queue.state = 0;
    const auto step = queue.prepare();
    EXPECT_FALSE(step.part);
    EXPECT_TRUE(queue.files.isEmpty());
    EXPECT_EQ(queue.position, 0);
}

TEST_F(RecordingQueueTest, NothingHappensWithAnEmptyQueueOrAPartUnderway) {
    EXPECT_FALSE(queue.prepare().part);
    queue.files = {wav("a.wav", 3000)};
    for (std::int64_t state : {1, 2, 3}) {
        queue.state = state;
        const auto step = queue.prepare();
        EXPECT_FALSE(step.part) << state;
        EXPECT_TRUE(step.refusedFile.isEmpty());
        EXPECT_EQ(queue.files.size(), 1);
        EXPECT_EQ(queue.state, state);
    }
}

TEST_F(RecordingQueueTest, AFileEndedEarlyLeavesTheQueueOnlyWhileItIsStillAtTheHead) {
    const QString file = longWav("long.wav", kHour8k * 3 / 2);
    const QString next = wav("next.wav", 3000);
    queue.files = {file, next};
    ASSERT_TRUE(queue.prepare().part);
    queue.dropContinuedFile();
    EXPECT_EQ(queue.files, QStringList{next});
    EXPECT_EQ(queue.position, 0);

    queue.state = 0;
    ASSERT_TRUE(queue.prepare().part);  // next.wav, its only part: it has left already
    queue.dropContinuedFile();
    EXPECT_TRUE(queue.files.isEmpty());
}

}  // namespace
