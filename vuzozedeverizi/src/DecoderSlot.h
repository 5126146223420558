#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Decoder.h"
#include "RecordingJob.h"
#include "SpscRing.h"
#include "TextQueue.h"
#include "TextTurns.h"
#include "vuzozedeverizi.h"

namespace vz {

// What the application reads of one decoder, copied out under a short lock.
struct DecoderSnapshot {
    sitorb::LockStatus status;
    std::array<std::uint32_t, sitorb::kToneBins> tone{};
    std::int32_t total = 0;     // samples of the recording handed over
    std::int32_t position = 0;  // samples of it decoded so far
    bool recordingGaveText = false;  // other than blanks and line ends
};

// The state of one decoder number shared between the C entry points, the
// audio callback (ring only) and the decoder's worker thread.
class DecoderSlot {
public:
    static constexpr std::size_t kRingSamples = 1u << 17;  // ~2.7 s at 48 kHz

    explicit DecoderSlot(TurnWaits waits = {}) : turns_(text, waits) {}

    // Live input: the callback fills the ring, the worker drains it.
    SpscRing ring{kRingSamples};
    std::atomic<double> liveRate{48000.0};
    // Counts the switches of the live input: the worker drops what the ring
    // holds of the input before, which came at another rate.
    std::atomic<std::uint64_t> inputGeneration{0};
    std::atomic<std::uint8_t> inputState{VZ_INPUT_NONE};  // an InputState
    std::atomic<double> gain{1.0};
    std::atomic<int> level{0};
    std::atomic<double> afcOffsetHz{0.0};
    TextQueue text;

    void setDisplayBuffer(std::uint8_t* buffer);
    DecoderSnapshot snapshot() const;

    // Called by the entry points: hand over a recording (replacing one that
    // plays) or drop it. Once abortRecording returns, no text of it appears.
    // The text of the live input and of the recording take turns (TextTurns).
    void submitRecording(std::unique_ptr<RecordingJob> job);
    void abortRecording();

    // Worker side. takeRecording hands out a new job with its generation.
    std::unique_ptr<RecordingJob> takeRecording(std::uint64_t& generation);
    // Copies the decoder's outputs out; for a recording (generation != 0)
    // only while it is still current, then also moves the position. Returns
    // false when the recording was aborted or replaced meanwhile.
    bool publish(sitorb::Decoder& decoder, std::uint64_t generation, std::int32_t position);
    // The live decoder's text alone, while a recording's outputs are shown.
    void publishLiveText(sitorb::Decoder& decoder);
    // Whether the current recording's text still waits for its turn.
    bool recordingTextWaits(std::uint64_t generation);
    // Ends a recording that played out: its text is all out, its position
    // reaches the end. False when it was aborted or replaced meanwhile.
    bool finishRecording(std::uint64_t generation, std::int32_t position);
    // Replaces the lock status alone, e.g. with a cleared one once a recording has ended.
    void publishStatus(const sitorb::LockStatus& status);

private:
    mutable std::mutex mutex_;
    DecoderSnapshot snapshot_;
    TextTurns turns_;
    std::uint8_t* display_ = nullptr;
    std::unique_ptr<RecordingJob> pending_;
    std::uint64_t generation_ = 0;
};

}  // namespace vz
