#include "messages/RecordingQueue.h"

namespace messages {

void RecordingQueue::dropHead() {
    if (!files_.isEmpty())
        files_.removeFirst();
    position_ = 0;
}

void RecordingQueue::append(const QStringList& files) { files_ += files; }

std::optional<QueuedPart> RecordingQueue::takeNextPart(double nowUnixSeconds) {
    if (!readyForNextPart())
        return std::nullopt;
    if (position_ == 0)
        fileStartTime_ = nowUnixSeconds;
    state_ = State::Preparing;
    partCheckPending_ = true;
    return QueuedPart{files_.first(), std::uint64_t(position_)};
}

void RecordingQueue::partChecked(const RecordingPart& part) {
    if (state_ != State::Preparing || !partCheckPending_)
        return;
    partCheckPending_ = false;
    partText_ = partCaption(part);
    bytesToRead_ = part.frames;
    if (part.isLast())
        dropHead();
    else
        position_ = std::int64_t(part.next());
}

void RecordingQueue::partRefused() {
    if (state_ != State::Preparing)
        return;
    // Refused at its check, the head has not left the queue yet; refused
    // later, it is still there only while parts of it remain.
    if (partCheckPending_ || position_ > 0)
        dropHead();
    position_ = 0;
    partCheckPending_ = false;
    state_ = State::Idle;
}

void RecordingQueue::fileEndedEarly() {
    if (state_ == State::Preparing && !partCheckPending_ && position_ > 0)
        dropHead();
}

void RecordingQueue::partHandedOver(std::int64_t decoder) {
    if (state_ != State::Preparing)
        return;
    partCheckPending_ = false;
    partDecoder_ = decoder;
    state_ = State::HandedOver;
}

void RecordingQueue::playbackReported() {
    if (state_ == State::HandedOver)
        state_ = State::Playing;
}

void RecordingQueue::partPlayedOut() {
    if (state_ == State::Playing)
        state_ = State::Idle;
}

bool RecordingQueue::abort(Abort which) {
    const bool partUnderway = !isIdle();
    const bool headUnderway = position_ > 0 || (state_ == State::Preparing && partCheckPending_);
    if (which == Abort::AllFiles)
        files_.clear();
    else if (headUnderway && !files_.isEmpty())
        files_.removeFirst();  // the rest of a recording decoded in parts goes with it
    position_ = 0;
    partCheckPending_ = false;
    state_ = State::Idle;
    return partUnderway;
}

void RecordingQueue::cancelPart() {
    partCheckPending_ = false;
    state_ = State::Idle;
}

}  // namespace messages
