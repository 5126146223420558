#pragma once

#include "messages/RecordingQueue.h"

#include <ostream>

namespace messages {

inline void PrintTo(RecordingQueue::State state, std::ostream* out) {
    static const char* const names[] = {"Idle", "Preparing", "HandedOver", "Playing"};
    *out << names[int(state)];
}

}  // namespace messages

// Brings an idle queue that holds files to the given state through the
// events that lead there: its head is taken and found to be a recording of
// one part (which leaves the queue), then handed over on decoder 0.
inline void driveTo(messages::RecordingQueue& queue, messages::RecordingQueue::State state) {
    using State = messages::RecordingQueue::State;
    if (state == State::Idle)
        return;
    queue.takeNextPart(0.0);
    if (state == State::Preparing)
        return;
    queue.partChecked(messages::RecordingPart{0, 8000, 1, 1});
    queue.partHandedOver(0);
    if (state == State::Playing)
        queue.playbackReported();
}
