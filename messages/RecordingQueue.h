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

// The queue of recordings and its progress through the head file, which it
// owns: recordings are decoded one part of at most an hour at a time.
struct RecordingQueue {
    QStringList files;                 // queued recordings (paths), head first
    std::int64_t state = 0;            // 0 idle, 1 preparing a part, 2 handed over, 3 playing
    std::int64_t position = 0;         // frame at which the head's next part begins; 0: the head is a new file
    std::uint64_t bytesToRead = 0;     // frames of the part being prepared
    QString partText;                  // ", part N of M", empty for a recording of one part
    double fileStartTime = 0.0;        // Unix seconds at which the head's first part was prepared
    std::int64_t handedOverDecoder = -1;  // decoder of the part handed over last

    // In state 0 with files queued: moves the state to 1 and gives the head's
    // next part; the start time of a new head is taken now. Nothing otherwise.
    std::optional<QueuedPart> takeNextPart(double nowUnixSeconds);

    // The part given by takeNextPart, once the file has been checked: the
    // members describe it and the part after it. The head leaves the queue
    // with its last part.
    void partChecked(const RecordingPart& part);

    // The head given by takeNextPart cannot be decoded, or nothing is left of
    // it: it leaves the queue, and the queue is idle again.
    void dropRefusedHead();

    // Ends the head file early, e.g. when one of its parts could not be read:
    // the file leaves the queue unless it did with its last part.
    void dropContinuedFile();

private:
    void dropHead();
};

}  // namespace messages
