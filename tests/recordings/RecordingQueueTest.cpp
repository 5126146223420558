#include "QueueStates.h"
#include "WavFiles.h"

#include "messages/RecordingQueue.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using State = messages::RecordingQueue::State;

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
            partRefused();
            return {std::nullopt, next->file, check.reason};
        }
        const messages::RecordingPart part = messages::recordingPartAt(*check.info, next->first);
        if (part.frames == 0) {
            partRefused();
            return {};
        }
        partChecked(part);
        return {PreparedPart{next->file, *check.info, part}, {}, {}};
    }

    // The library has played the prepared part out.
    void playOut() {
        partHandedOver(0);
        playbackReported();
        partPlayedOut();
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
    queue.append({file});
    const auto step = queue.prepare();
    ASSERT_TRUE(step.part);
    EXPECT_EQ(step.part->file, file);
    EXPECT_EQ(step.part->part.first, 0u);
    EXPECT_EQ(step.part->part.frames, 12000u);
    EXPECT_TRUE(queue.files().isEmpty());
    EXPECT_EQ(queue.state(), State::Preparing);
    EXPECT_EQ(queue.position(), 0);
    EXPECT_EQ(queue.bytesToRead(), 12000u);
    EXPECT_TRUE(queue.partText().isEmpty());
    EXPECT_EQ(queue.fileStartTime(), kNow);
}

TEST_F(RecordingQueueTest, ALongFileStaysAtTheHeadUntilItsLastPart) {
    const QString file = longWav("long.wav", kHour8k * 3 / 2);
    const QString next = wav("next.wav", 24000);
    queue.append({file, next});

    const auto first = queue.prepare();
    ASSERT_TRUE(first.part);
    EXPECT_EQ(first.part->part.first, 0u);
    EXPECT_EQ(first.part->part.frames, kHour8k);
    EXPECT_EQ(queue.partText(), QStringLiteral(", part 1 of 2"));
    EXPECT_EQ(queue.files(), (QStringList{file, next}));
    EXPECT_EQ(queue.position(), std::int64_t(kHour8k));

    EXPECT_FALSE(queue.prepare().part) << "a part is under way";
    queue.playOut();
    const auto second = queue.prepare(kNow + 5000);
    ASSERT_TRUE(second.part);
    EXPECT_EQ(second.part->part.first, kHour8k);
    EXPECT_EQ(second.part->part.frames, kHour8k / 2);
    EXPECT_EQ(queue.partText(), QStringLiteral(", part 2 of 2"));
    EXPECT_EQ(queue.files(), QStringList{next});
    EXPECT_EQ(queue.position(), 0);
    EXPECT_EQ(queue.fileStartTime(), kNow) << "the recording's start stays that of its first part";

    queue.playOut();
    const auto third = queue.prepare(kNow + 9000);
    ASSERT_TRUE(third.part);
    EXPECT_EQ(third.part->file, next);
    EXPECT_EQ(third.part->part.first, 0u);
    EXPECT_TRUE(queue.partText().isEmpty());
    EXPECT_EQ(queue.fileStartTime(), kNow + 9000);
}

TEST_F(RecordingQueueTest, AFileThatCannotBeDecodedLeavesTheQueueWithItsReasonAndTheNextOneFollows) {
    const QString good = wav("good.wav", 3000);
    queue.append({path("missing.wav"), dir.path(), good});
    for (const char* reason : {"could not be read: No such file or directory", "not a sound file"}) {
        const QString refused = queue.files().first();
        const auto step = queue.prepare();
        EXPECT_FALSE(step.part);
        EXPECT_EQ(step.refusedFile, refused);
        EXPECT_EQ(step.reason.toStdString(), reason);
        EXPECT_EQ(queue.state(), State::Idle);
        EXPECT_EQ(queue.position(), 0);
    }
    const auto step = queue.prepare();
    ASSERT_TRUE(step.part);
    EXPECT_EQ(step.part->file, good);
}

TEST_F(RecordingQueueTest, AFileThatShrankUnderwayLeavesTheQueue) {
    const QString file = longWav("long.wav", kHour8k + 8000);
    queue.append({file});
    ASSERT_TRUE(queue.prepare().part);
    QFile(file).resize(44 + kHour8k);  // cut to the first hour
    queue.playOut();
    const auto step = queue.prepare();
    EXPECT_FALSE(step.part);
    EXPECT_TRUE(queue.files().isEmpty());
    EXPECT_EQ(queue.position(), 0);
}

TEST_F(RecordingQueueTest, NothingHappensWithAnEmptyQueueOrAPartUnderway) {
    EXPECT_FALSE(queue.prepare().part);
    for (State state : {State::Preparing, State::HandedOver, State::Playing}) {
        Queue underway;
        underway.append({wav("a.wav", 3000), wav("b.wav", 3000)});
        driveTo(underway, state);
        const qsizetype queued = underway.files().size();
        const auto step = underway.prepare();
        EXPECT_FALSE(step.part) << ::testing::PrintToString(state);
        EXPECT_TRUE(step.refusedFile.isEmpty());
        EXPECT_EQ(underway.files().size(), queued);
        EXPECT_EQ(underway.state(), state);
    }
}

TEST_F(RecordingQueueTest, AFileEndedEarlyLeavesTheQueueOnlyWhileItIsStillAtTheHead) {
    const QString file = longWav("long.wav", kHour8k * 3 / 2);
    const QString next = wav("next.wav", 3000);
    queue.append({file, next});
    ASSERT_TRUE(queue.prepare().part);
    queue.partRefused();  // e.g. the part could not be read
    EXPECT_EQ(queue.files(), QStringList{next});
    EXPECT_EQ(queue.position(), 0);
    EXPECT_EQ(queue.state(), State::Idle);

    ASSERT_TRUE(queue.prepare().part);  // next.wav, its only part: it has left already
    queue.partRefused();
    EXPECT_TRUE(queue.files().isEmpty());
}

// A file that ended within a part has that part handed over with what it
// held; no part of it follows, and the files behind it stay.
TEST_F(RecordingQueueTest, AFileThatEndedWithinAPartIsNotContinued) {
    const QString file = longWav("long.wav", kHour8k * 3 / 2);
    const QString next = wav("next.wav", 3000);
    const QString last = wav("last.wav", 3000);
    queue.append({file, next, last});
    ASSERT_TRUE(queue.prepare().part);
    queue.fileEndedEarly();
    queue.partHandedOver(0);
    EXPECT_EQ(queue.files(), (QStringList{next, last}));
    EXPECT_EQ(queue.position(), 0);
    EXPECT_EQ(queue.state(), State::HandedOver);

    queue.playbackReported();
    queue.partPlayedOut();
    ASSERT_TRUE(queue.prepare().part);  // next.wav, its only part: it has left already
    queue.fileEndedEarly();
    EXPECT_EQ(queue.files(), QStringList{last});
}

// Every event in every state: the state it leads to, what the queue
// answers (a part given, or a part that was under way when aborted) and
// the files left of a.wav and b.wav.
TEST(RecordingQueueTransitions, EachEventInEachState) {
    enum class Event {
        TakeNextPart, PartChecked, PartRefused, FileEndedEarly, PartHandedOver, PlaybackReported, PartPlayedOut,
        AbortFile, AbortAllFiles, CancelPart,
    };
    using Abort = messages::RecordingQueue::Abort;
    const auto happen = [](messages::RecordingQueue& queue, Event event) {
        switch (event) {
        case Event::TakeNextPart: return queue.takeNextPart(kNow).has_value();
        case Event::PartChecked: queue.partChecked(messages::RecordingPart{0, 8000, 1, 1}); return false;
        case Event::PartRefused: queue.partRefused(); return false;
        case Event::FileEndedEarly: queue.fileEndedEarly(); return false;
        case Event::PartHandedOver: queue.partHandedOver(1); return false;
        case Event::PlaybackReported: queue.playbackReported(); return false;
        case Event::PartPlayedOut: queue.partPlayedOut(); return false;
        case Event::AbortFile: return queue.abort(Abort::File);
        case Event::AbortAllFiles: return queue.abort(Abort::AllFiles);
        case Event::CancelPart: queue.cancelPart(); return false;
        }
        return false;
    };
    const struct {
        State from;
        Event event;
        State to;
        bool answer;
        int filesLeft;
    } cases[] = {
        // Idle: only a part taken from the queue moves on; an abort empties what it names.
        {State::Idle, Event::TakeNextPart, State::Preparing, true, 2},
        {State::Idle, Event::PartChecked, State::Idle, false, 2},
        {State::Idle, Event::PartRefused, State::Idle, false, 2},
        {State::Idle, Event::FileEndedEarly, State::Idle, false, 2},
        {State::Idle, Event::PartHandedOver, State::Idle, false, 2},
        {State::Idle, Event::PlaybackReported, State::Idle, false, 2},
        {State::Idle, Event::PartPlayedOut, State::Idle, false, 2},
        {State::Idle, Event::AbortFile, State::Idle, false, 2},
        {State::Idle, Event::AbortAllFiles, State::Idle, false, 0},
        {State::Idle, Event::CancelPart, State::Idle, false, 2},
        // Preparing a.wav, not yet checked.
        {State::Preparing, Event::TakeNextPart, State::Preparing, false, 2},
        {State::Preparing, Event::PartChecked, State::Preparing, false, 1},
        {State::Preparing, Event::PartRefused, State::Idle, false, 1},
        {State::Preparing, Event::FileEndedEarly, State::Preparing, false, 2},
        {State::Preparing, Event::PartHandedOver, State::HandedOver, false, 2},
        {State::Preparing, Event::PlaybackReported, State::Preparing, false, 2},
        {State::Preparing, Event::PartPlayedOut, State::Preparing, false, 2},
        {State::Preparing, Event::AbortFile, State::Idle, true, 1},
        {State::Preparing, Event::AbortAllFiles, State::Idle, true, 0},
        {State::Preparing, Event::CancelPart, State::Idle, false, 2},
        // a.wav, a recording of one part, handed over: b.wav waits.
        {State::HandedOver, Event::TakeNextPart, State::HandedOver, false, 1},
        {State::HandedOver, Event::PartChecked, State::HandedOver, false, 1},
        {State::HandedOver, Event::PartRefused, State::HandedOver, false, 1},
        {State::HandedOver, Event::FileEndedEarly, State::HandedOver, false, 1},
        {State::HandedOver, Event::PartHandedOver, State::HandedOver, false, 1},
        {State::HandedOver, Event::PlaybackReported, State::Playing, false, 1},
        {State::HandedOver, Event::PartPlayedOut, State::HandedOver, false, 1},
        {State::HandedOver, Event::AbortFile, State::Idle, true, 1},
        {State::HandedOver, Event::AbortAllFiles, State::Idle, true, 0},
        {State::HandedOver, Event::CancelPart, State::Idle, false, 1},
        // a.wav playing: b.wav waits.
        {State::Playing, Event::TakeNextPart, State::Playing, false, 1},
        {State::Playing, Event::PartChecked, State::Playing, false, 1},
        {State::Playing, Event::PartRefused, State::Playing, false, 1},
        {State::Playing, Event::FileEndedEarly, State::Playing, false, 1},
        {State::Playing, Event::PartHandedOver, State::Playing, false, 1},
        {State::Playing, Event::PlaybackReported, State::Playing, false, 1},
        {State::Playing, Event::PartPlayedOut, State::Idle, false, 1},
        {State::Playing, Event::AbortFile, State::Idle, true, 1},
        {State::Playing, Event::AbortAllFiles, State::Idle, true, 0},
        {State::Playing, Event::CancelPart, State::Idle, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + ", event " + std::to_string(int(c.event)));
        messages::RecordingQueue queue;
        queue.append({QStringLiteral("a.wav"), QStringLiteral("b.wav")});
        driveTo(queue, c.from);
        ASSERT_EQ(queue.state(), c.from);
        EXPECT_EQ(happen(queue, c.event), c.answer);
        EXPECT_EQ(queue.state(), c.to);
        EXPECT_EQ(queue.files().size(), c.filesLeft);
    }
}

// A part under way keeps the decoder it was handed to: only that decoder's
// playback ends it.
TEST(RecordingQueueTransitions, APartPlaysOnTheDecoderItWasHandedTo) {
    messages::RecordingQueue queue;
    queue.append({QStringLiteral("a.wav")});
    ASSERT_TRUE(queue.takeNextPart(kNow));
    EXPECT_FALSE(queue.isPlayingOn(2));
    queue.partHandedOver(2);
    EXPECT_FALSE(queue.isPlayingOn(2)) << "handed over, not yet playing";
    queue.playbackReported();
    EXPECT_TRUE(queue.isPlayingOn(2));
    EXPECT_FALSE(queue.isPlayingOn(0));
    queue.partPlayedOut();
    EXPECT_FALSE(queue.isPlayingOn(2));
}

// Abort Decoding File takes the recording under way out of the queue while
// parts of it are left, and leaves the files behind it.
TEST_F(RecordingQueueTest, AbortingAFileTakesOutOnlyTheRecordingUnderWay) {
    const QString file = longWav("long.wav", kHour8k * 3 / 2);
    const QString next = wav("next.wav", 3000);
    queue.append({file, next});
    ASSERT_TRUE(queue.prepare().part);
    queue.playOut();  // between the two parts of long.wav
    ASSERT_EQ(queue.files(), (QStringList{file, next}));
    EXPECT_FALSE(queue.abort(messages::RecordingQueue::Abort::File)) << "no part was under way";
    EXPECT_EQ(queue.files(), QStringList{next});
    EXPECT_EQ(queue.position(), 0);
    const auto step = queue.prepare();
    ASSERT_TRUE(step.part);
    EXPECT_EQ(step.part->file, next);
    EXPECT_EQ(step.part->part.first, 0u);
}

}  // namespace
