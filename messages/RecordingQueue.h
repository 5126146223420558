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

// The head's next part, to be checked and read away from the window.
struct QueuedPart {
    QString file;
    std::uint64_t first = 0;  // frame
};

// In state 0 with files queued: moves the state to 1 and gives the head's
// next part; the start time of a new head is taken now. Nothing otherwise.
std::optional<QueuedPart> takeNextPart(RecordingQueueState& queue, double nowUnixSeconds);

// The part given by takeNextPart, once the file has been checked: the
// queue's members describe it and the part after it. The head leaves the
// queue with its last part.
void partChecked(RecordingQueueState& queue, const RecordingPart& part);

// The head given by takeNextPart cannot be decoded, or nothing is left of
// it: it leaves the queue, and the queue is idle again.
void dropRefusedHead(RecordingQueueState& queue);

// Ends the head file early, e.g. when one of its parts could not be read:
// the file leaves the queue unless it did with its last part.
void dropContinuedFile(RecordingQueueState& queue);

}  // namespace messages
