#include "messages/RecordingQueue.h"

namespace messages {

namespace {

void dropHead(RecordingQueueState& queue) {
    queue.files.removeFirst();
    queue.position = 0;
}

}  // namespace

QueueStep prepareNextPart(RecordingQueueState& queue, double nowUnixSeconds) {
    QueueStep step;
    if (queue.state != 0 || queue.files.isEmpty())
        return step;
    const QString head = queue.files.first();
    const RecordingCheck check = checkRecording(head);
    if (!check.info) {
        dropHead(queue);
        step.refusedFile = head;
        step.reason = check.reason;
        return step;
    }
    const RecordingPart part = recordingPartAt(*check.info, std::uint64_t(queue.position));
    if (part.frames == 0) {  // a continued file that shrank: nothing is left of it
        dropHead(queue);
        return step;
    }

    if (queue.position == 0)
        queue.fileStartTime = nowUnixSeconds;
    queue.partText = partCaption(part);
    queue.bytesToRead = part.frames;
    if (part.isLast())
        dropHead(queue);
    else
        queue.position = std::int64_t(part.next());
    queue.state = 1;
    step.part = PreparedPart{head, *check.info, part};
    return step;
}

void dropContinuedFile(RecordingQueueState& queue) {
    if (queue.position > 0 && !queue.files.isEmpty())
        dropHead(queue);
    queue.position = 0;
}

}  // namespace messages
