#pragma once

#include "messages/RecordingParts.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace messages {

// The head's next part, to be checked and read away from the window.
struct QueuedPart {
    QString file;
    std::uint64_t first = 0;  // frame
};

// The queue of recordings, its progress through the head file and the state
// of the part under way: recordings are decoded one part of at most an hour
// at a time. The window tells the queue what happened; an event that does
// not apply to the present state changes nothing.
class RecordingQueue {
public:
    enum class State {
        Idle,        // the polling loop may start the next part
        Preparing,   // a part is being checked, read and handed over
        HandedOver,  // the library holds the part
        Playing,     // the library reports the part's playback
    };

    // Which files an abort takes out of the queue.
    enum class Abort {
        File,      // the recording under way, while the queue still holds it
        AllFiles,  // every queued file
    };

    State state() const { return state_; }
    bool isIdle() const { return state_ == State::Idle; }
    // Idle with files queued: the next tick starts a part.
    bool readyForNextPart() const { return isIdle() && !files_.isEmpty(); }
    // The part under way plays on this decoder.
    bool isPlayingOn(std::int64_t decoder) const { return state_ == State::Playing && decoder == partDecoder_; }

    const QStringList& files() const { return files_; }  // queued recordings (paths), head first
    std::int64_t position() const { return position_; }  // frame of the head's next part; 0: the head is new
    std::uint64_t bytesToRead() const { return bytesToRead_; }  // frames of the part being prepared
    const QString& partText() const { return partText_; }        // ", part N of M", empty for one part
    double fileStartTime() const { return fileStartTime_; }      // Unix seconds of the head's first part

    // Queues recordings after those waiting; nothing starts before the next tick.
    void append(const QStringList& files);

    // Idle with files queued → Preparing: gives the head's next part; the
    // start time of a new head is taken now. Nothing otherwise.
    std::optional<QueuedPart> takeNextPart(double nowUnixSeconds);

    // Preparing: the part given by takeNextPart has been checked; the
    // queue describes it and the part after it. The head leaves the queue
    // with its last part.
    void partChecked(const RecordingPart& part);

    // Preparing → Idle: the part could not be checked, read or handed over.
    // A head refused at its check leaves the queue; a recording refused
    // later leaves it unless it did with its last part.
    void partRefused();

    // Preparing, once checked: the file ended within the part, which is
    // handed over with what it held; no part of it follows, so the recording
    // leaves the queue unless it did with this part.
    void fileEndedEarly();

    // Preparing → HandedOver: the library holds the part, on this decoder.
    void partHandedOver(std::int64_t decoder);

    // HandedOver → Playing: a decoder reports the playback of a recording.
    void playbackReported();

    // Playing → Idle: the part has played out; the next one may start.
    void partPlayedOut();

    // Any state → Idle, the head's next part back to the head's beginning.
    // Returns whether a part was under way.
    bool abort(Abort which);

    // Any state → Idle, the queue left as it is: at quit, after the part
    // under way has been dropped.
    void cancelPart();

private:
    void dropHead();

    QStringList files_;
    State state_ = State::Idle;
    std::int64_t position_ = 0;
    std::uint64_t bytesToRead_ = 0;
    QString partText_;
    double fileStartTime_ = 0.0;
    bool partCheckPending_ = false;  // Preparing: the part's file has not been checked yet
    std::int64_t partDecoder_ = -1;  // decoder of the part handed over last
};

}  // namespace messages
