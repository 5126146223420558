#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "Decoder.h"

namespace vz {

// The tuning common to all decoders; workers pick up a change by its generation.
class SharedTuning {
public:
    // The application sends the tuning four times a second per decoder; only a change counts.
    void set(const sitorb::Tuning& tuning) {
        std::lock_guard lock(mutex_);
        if (tuning.centreHz == tuning_.centreHz && tuning.invert == tuning_.invert &&
            tuning.unshiftOnSpace == tuning_.unshiftOnSpace && tuning.relockWaitSeconds == tuning_.relockWaitSeconds &&
            tuning.relockMaxNoise == tuning_.relockMaxNoise)
            return;
        tuning_ = tuning;
        generation_.fetch_add(1, std::memory_order_release);
    }
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }
    sitorb::Tuning get() const {
        std::lock_guard lock(mutex_);
        return tuning_;
    }

private:
    mutable std::mutex mutex_;
    sitorb::Tuning tuning_;
    std::atomic<std::uint64_t> generation_{1};
};

}  // namespace vz
