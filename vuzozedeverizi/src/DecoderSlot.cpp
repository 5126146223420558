/*
 * Keeps one decoder's shared outputs and its recording hand-over behind a single mutex, with a
 * generation counter that submitRecording and abortRecording each raise. The worker takes a job
 * together with the generation it belongs to, then passes that number back to publish,
 * recordingTextWaits and finishRecording. If the number no longer matches, those calls do nothing
 * and return false, so an aborted or replaced recording never reaches the text turns. Live
 * decoding uses generation 0, which no recording can have because the counter starts at 0 and is
 * raised before any job is stored.
 */
#include "DecoderSlot.h"

#include <cstring>

namespace vz {

void DecoderSlot::setDisplayBuffer(std::uint8_t* buffer) {
    std::lock_guard lock(mutex_);
    display_ = buffer;
}

DecoderSnapshot DecoderSlot::snapshot() const {
    std::lock_guard lock(mutex_);
    return snapshot_;
}

void DecoderSlot::submitRecording(std::unique_ptr<RecordingJob> job) {
    std::lock_guard lock(mutex_);
    ++generation_;
    snapshot_.total = static_cast<std::int32_t>(job->handedOver);
    snapshot_.position = 0;
    snapshot_.recordingGaveText = false;
    pending_ = std::move(job);
    turns_.startRecording(TextTurns::Clock::now());
}

void DecoderSlot::abortRecording() {
    std::lock_guard lock(mutex_);
    ++generation_;
    pending_.reset();
    snapshot_.total = 0;
    snapshot_.position = 0;
    snapshot_.recordingGaveText = false;
    turns_.endRecording();
}

std::unique_ptr<RecordingJob> DecoderSlot::takeRecording(std::uint64_t& generation) {
    std::lock_guard lock(mutex_);
    // Set even when no job is pending; callers use it only with a non-null job.
    generation = generation_;
    // Moving empties pending_, so each job is handed out once.
    return std::move(pending_);
}

bool DecoderSlot::publish(sitorb::Decoder& decoder, std::uint64_t generation, std::int32_t position) {
    std::lock_guard lock(mutex_);
    const bool current = generation == 0 || generation == generation_;
    // Taken before the check so that a stale recording's text is drained from the decoder and
    // dropped, not kept for later.
    std::string decoded = decoder.takeText();
    if (!current) return false;
    snapshot_.status = decoder.status();
    snapshot_.tone = decoder.toneData();
    if (display_) {
        const auto columns = decoder.displayData();
        std::memcpy(display_, columns.data(), columns.size());
    }
    if (generation == 0) {
        turns_.live(decoded, TextTurns::Clock::now());
        return true;
    }
    turns_.recording(decoded);
    // Text of only blanks and line ends, such as " \n", leaves the flag as it was; "RY" sets it.
    if (decoded.find_first_not_of(" \n") != std::string::npos) snapshot_.recordingGaveText = true;
    snapshot_.position = position;
    return true;
}

void DecoderSlot::publishLiveText(sitorb::Decoder& decoder) {
    std::lock_guard lock(mutex_);
    turns_.live(decoder.takeText(), TextTurns::Clock::now());
}

bool DecoderSlot::recordingTextWaits(std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return false;
    turns_.passWhenLiveWaited(TextTurns::Clock::now());
    return !turns_.recordingHasTurn();
}

bool DecoderSlot::finishRecording(std::uint64_t generation, std::int32_t position) {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return false;
    snapshot_.position = position;
    turns_.endRecording();
    return true;
}

void DecoderSlot::publishStatus(const sitorb::LockStatus& status) {
    std::lock_guard lock(mutex_);
    snapshot_.status = status;
}

}  // namespace vz
