#include "messages/RecordingQueue.h"

namespace messages {

namespace {

void dropHead(RecordingQueueState& queue) {
    if (!queue.files.isEmpty())
        queue.files.removeFirst();
    queue.position = 0;
}

}  // namespace

std::optional<QueuedPart> takeNextPart(RecordingQueueState& queue, double nowUnixSeconds) {
    if (queue.state != 0 || queue.files.isEmpty())
        return std::nullopt;
    if (queue.position == 0)
        queue.fileStartTime = nowUnixSeconds;
    queue.state = 1;
    return QueuedPart{queue.files.first(), std::uint64_t(queue.position)};
}

void partChecked(RecordingQueueState& queue, const RecordingPart& part) {
    queue.partText = partCaption(part);
    queue.bytesToRead = part.frames;
    if (part.isLast())
        dropHead(queue);
    else
        queue.position = std::int64_t(part.next());
}

void dropRefusedHead(RecordingQueueState& queue) {
    dropHead(queue);
    queue.state = 0;
}

void dropContinuedFile(RecordingQueueState& queue) {
    if (queue.position > 0 && !queue.files.isEmpty())
        dropHead(queue);
    queue.position = 0;
}

}  // namespace messages
