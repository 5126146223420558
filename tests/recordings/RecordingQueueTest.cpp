#include "WavFiles.h"

#include "messages/RecordingQueue.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using messages::PreparedPart;

constexpr double kNow = 1'700'000'000.25;
constexpr std::uint64_t kHour8k = 28800000;  // mono 8-bit at 8 kHz

// The queue's members, as the main window holds them.
struct Queue {
    QStringList files;
    std::int64_t state = 0;
    std::int64_t position = 0;
    std::uint64_t bytesToRead = 0;
    QString partText;
    double fileStartTime = 0.0;

    std::optional<PreparedPart> prepare(double now = kNow) {
        messages::RecordingQueueState view{files, state, position, bytesToRead, partText, fileStartTime};
        return messages::prepareNextPart(view, now);
    }
};

class RecordingQueueTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QString wav(const char* name, std::uint64_t dataBytes, WavLayout layout = {}) {
        EXPECT_TRUE(writeWavFile(path(name), layout, std::vector<std::uint8_t>(dataBytes, 0)));
        return path(name);
    }

    QString longWav(const char* name, std::uint64_t dataBytes) {
        WavLayout layout;
        layout.sampleRate = 8000;
        layout.bitsPerSample = 8;
        EXPECT_TRUE(writeLongWavFile(path(name), layout, dataBytes));
        return path(name);
    }

    QTemporaryDir dir;
    Queue queue;
};

TEST_F(RecordingQueueTest, AOnePartFileLeavesTheQueueWithItsPart) {
    const QString file = wav("one.wav", 24000);
    queue.files = {file};
    const auto part = queue.prepare();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->file, file);
    EXPECT_EQ(part->offset, 44u);
    EXPECT_EQ(part->length, 24000u);
    EXPECT_TRUE(queue.files.isEmpty());
    EXPECT_EQ(queue.state, 1);
    EXPECT_EQ(queue.position, 0);
    EXPECT_EQ(queue.bytesToRead, 24000u);
    EXPECT_TRUE(queue.partText.isEmpty());
    EXPECT_EQ(queue.fileStartTime, kNow);
}

TEST_F(RecordingQueueTest, ALongFileStaysAtTheHeadUntilItsLastPart) {
    const QString file = longWav("long.wav", kHour8k * 3 / 2);
    const QString next = wav("next.wav", 24000);
    queue.files = {file, next};

    const auto first = queue.prepare();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->offset, 44u);
    EXPECT_EQ(first->length, kHour8k);
    EXPECT_EQ(queue.partText, QStringLiteral(", part 1 of 2"));
    EXPECT_EQ(queue.files, (QStringList{file, next}));
    EXPECT_EQ(queue.position, std::int64_t(44 + kHour8k));

    EXPECT_FALSE(queue.prepare()) << "a part is under way";
    queue.state = 0;
    const auto second = queue.prepare(kNow + 5000);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->offset, 44 + kHour8k);
    EXPECT_EQ(second->length, kHour8k / 2);
    EXPECT_EQ(queue.partText, QStringLiteral(", part 2 of 2"));
    EXPECT_EQ(queue.files, QStringList{next});
    EXPECT_EQ(queue.position, 0);
    EXPECT_EQ(queue.fileStartTime, kNow) << "the recording's start stays that of its first part";

    queue.state = 0;
    const auto third = queue.prepare(kNow + 9000);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->file, next);
    EXPECT_EQ(third->offset, 44u);
    EXPECT_TRUE(queue.partText.isEmpty());
    EXPECT_EQ(queue.fileStartTime, kNow + 9000);
}

TEST_F(RecordingQueueTest, AFileWithATrailingChunkDoesNotMakeTheNextOneAContinuation) {
    WavLayout layout;
    layout.declaredDataSize = 2000;
    const QString trailing = wav("trailing.wav", 5000, layout);
    const QString next = wav("next.wav", 3000);
    queue.files = {trailing, next};
    ASSERT_TRUE(queue.prepare());
    EXPECT_EQ(queue.bytesToRead, 2000u);
    queue.state = 0;
    const auto part = queue.prepare();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->file, next);
    EXPECT_EQ(part->offset, 44u);
    EXPECT_EQ(part->length, 3000u);
}

TEST_F(RecordingQueueTest, AFileThatCannotBeDecodedLeavesTheQueueAndTheNextOneFollows) {
    QFile text(path("notes.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(2000, 'x'));
    text.close();
    WavLayout stereo24;
    stereo24.bitsPerSample = 24;

    const struct {
        const char* name;
        QString file;
    } cases[] = {
        {"missing", path("missing.wav")},
        {"999 bytes with its true data size", wav("short.wav", 999 - 44)},
        {"not a WAV file", text.fileName()},
        {"24-bit samples", wav("wide.wav", 3000, stereo24)},
        {"a folder", dir.path()},
    };
    const QString good = wav("good.wav", 3000);
    for (const auto& c : cases) {
        queue = Queue{};
        queue.files = {c.file, good};
        EXPECT_FALSE(queue.prepare()) << c.name;
        EXPECT_EQ(queue.files, QStringList{good}) << c.name;
        EXPECT_EQ(queue.state, 0) << c.name;
        EXPECT_EQ(queue.position, 0) << c.name;
        const auto part = queue.prepare();
        ASSERT_TRUE(part) << c.name;
        EXPECT_EQ(part->file, good);
    }
}

TEST_F(RecordingQueueTest, AFileThatShrankUnderwayLeavesTheQueue) {
    const QString file = longWav("long.wav", kHour8k + 8000);
    queue.files = {file};
    ASSERT_TRUE(queue.prepare());
    QFile(file).resize(44 + kHour8k);  // cut to the first hour
    queue.state = 0;
    EXPECT_FALSE(queue.prepare());
    EXPECT_TRUE(queue.files.isEmpty());
    EXPECT_EQ(queue.position, 0);
}

TEST_F(RecordingQueueTest, NothingHappensWithAnEmptyQueueOrAPartUnderway) {
    EXPECT_FALSE(queue.prepare());
    queue.files = {wav("a.wav", 3000)};
    for (std::int64_t state : {1, 2, 3}) {
        queue.state = state;
        EXPECT_FALSE(queue.prepare()) << state;
        EXPECT_EQ(queue.files.size(), 1);
        EXPECT_EQ(queue.state, state);
    }
}

TEST_F(RecordingQueueTest, HandOverStartsAtTheNamedTimeOrTheBase) {
    const QString named = wav("518000 USB 12-Mar-2021 14.05.09.wav", 24000);
    const QString plain = wav("rec.wav", 24000);
    const auto fromName = messages::readPartHandOver(named, 44, 24000, 1'615'557'909);
    ASSERT_TRUE(fromName);
    EXPECT_EQ(fromName->sampleRate, 12000);
    EXPECT_EQ(fromName->samples.size(), 48000u);
    EXPECT_EQ(fromName->startTime, 1'615'557'909u);

    const QString longFile = longWav("long.wav", kHour8k * 3 / 2);
    const auto second = messages::readPartHandOver(longFile, 44 + kHour8k, kHour8k / 2, 1'700'000'000);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->startTime, 1'700'003'600u);
    EXPECT_EQ(second->samples.size(), kHour8k / 2 + 24000);
    EXPECT_EQ(second->samples.front(), -32640) << "8-bit zero bytes";

    EXPECT_FALSE(messages::readPartHandOver(path("gone.wav"), 44, 100, 0));
    EXPECT_TRUE(messages::readPartHandOver(plain, 0, 24000, 0)) << "offset 0 means right after the header";
}

}  // namespace
