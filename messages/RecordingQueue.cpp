#include "messages/RecordingQueue.h"

namespace messages {

void RecordingQueue::dropHead() {
    if (!files.isEmpty())
        files.removeFirst();
    position = 0;
}

std::optional<QueuedPart> RecordingQueue::takeNextPart(double nowUnixSeconds) {
    if (state != 0 || files.isEmpty())
        return std::nullopt;
    if (position == 0)
        fileStartTime = nowUnixSeconds;
    state = 1;
    return QueuedPart{files.first(), std::uint64_t(position)};
}

void RecordingQueue::partChecked(const RecordingPart& part) {
    partText = partCaption(part);
    bytesToRead = part.frames;
    if (part.isLast())
        dropHead();
    else
        position = std::int64_t(part.next());
}

void RecordingQueue::dropRefusedHead() {
    dropHead();
    state = 0;
}

void RecordingQueue::dropContinuedFile() {
    if (position > 0 && !files.isEmpty())
        dropHead();
    position = 0;
}

}  // namespace messages
