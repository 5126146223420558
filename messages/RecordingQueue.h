#pragma once

#include "messages/RecordingParts.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace messages {

// The recording queue's members, which the main window keeps.
struct RecordingQueueState {
    QStringList& files;          // queued recordings (paths), head first
    std::int64_t& state;         // 0 idle, 1 preparing a part, 2 handed over, 3 playing
    std::int64_t& position;      // frame at which the head's next part begins; 0: the head is a new file
    std::uint64_t& bytesToRead;  // frames of the part being prepared
    QString& partText;           // ", part N of M", empty for a recording of one part
    double& fileStartTime;       // Unix seconds at which the head's first part was prepared
};

// A part ready to be read and handed over.
struct PreparedPart {
    QString file;
    RecordingInfo info;
    RecordingPart part;
};

// What the next step of the queue gives: a part, a refused file, or neither.
struct QueueStep {
    std::optional<PreparedPart> part;
    QString refusedFile;  // a file that left the queue undecoded
    QString reason;       // why, as checkRecording gives it
};

// In state 0 with files queued: takes the next part of the head file, sets
// the queue's members to describe it and the part after it, and moves the
// state to 1. The head leaves the queue with its last part. A head that
// cannot be decoded leaves the queue with its reason, in state 0, so the
// next file's turn comes at the next call.
QueueStep prepareNextPart(RecordingQueueState& queue, double nowUnixSeconds);

// Ends the head file early, e.g. when one of its parts could not be read:
// the file leaves the queue unless it did with its last part.
void dropContinuedFile(RecordingQueueState& queue);

}  // namespace messages
