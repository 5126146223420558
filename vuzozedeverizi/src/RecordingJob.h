#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "SampleRates.h"

namespace vz {

// A recording handed over for playback, copied so the caller may free its
// samples. Recordings above the decoder's highest rate are reduced by an
// integer factor, behind an anti-alias filter, on the way in: each `step`
// samples handed over give one decoded sample, the last group perhaps shorter.
struct RecordingJob {
    std::vector<std::int16_t> samples;  // as decoded
    double sampleRate = 0;              // of `samples`
    std::size_t step = 1;               // samples handed over per decoded sample
    std::size_t handedOver = 0;         // samples handed over
    std::int64_t handedOverRate = 0;    // their rate
    std::int64_t startTime = 0;

    // Progress in samples handed over, once `decoded` samples are decoded.
    std::size_t handedOverPosition(std::size_t decoded) const {
        return decoded >= samples.size() ? handedOver : decoded * step;
    }
};

// Copies count samples at sampleRate (>= kMinSampleRate); nullptr when memory runs out.
std::unique_ptr<RecordingJob> copyRecording(const std::int16_t* samples, std::size_t count, std::int64_t sampleRate,
                                            std::int64_t startTime);

}  // namespace vz
