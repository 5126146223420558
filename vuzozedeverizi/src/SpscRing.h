#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vz {

// Single-producer single-consumer ring of 16-bit samples. The producer (an
// audio callback) never blocks or allocates: what does not fit is dropped.
// Where the stream breaks (samples dropped here or lost before they came) a
// break is marked, and the consumer learns of it when it reaches that place.
class SpscRing {
public:
    explicit SpscRing(std::size_t capacityPowerOfTwo)
        : mask_(capacityPowerOfTwo - 1), data_(std::make_unique<std::int16_t[]>(capacityPowerOfTwo)) {}

    // Pushes every stride-th sample of src, starting at src[0]; returns how many fitted.
    std::size_t pushStrided(const std::int16_t* src, std::size_t count, std::size_t stride) {
        const std::size_t w = write_.load(std::memory_order_relaxed);
        const std::size_t r = read_.load(std::memory_order_acquire);
        const std::size_t room = mask_ + 1 - (w - r);
        const std::size_t n = count < room ? count : room;
        for (std::size_t i = 0; i < n; ++i) data_[(w + i) & mask_] = src[i * stride];
        write_.store(w + n, std::memory_order_release);
        if (n < count) {
            dropped_.fetch_add(count - n, std::memory_order_relaxed);
            markBreak();
        }
        return n;
    }

    // The samples pushed from now on do not follow those before. Called by
    // the producer, or by whoever switches producers while none pushes.
    void markBreak() { breakAt_.store(write_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

    // Pops up to max samples into dst, never past a break; returns how many.
    // `broken` tells that a break lies just before the samples popped (or,
    // with none popped, before the next ones).
    std::size_t pop(std::int16_t* dst, std::size_t max, bool* broken = nullptr) {
        const std::size_t r = read_.load(std::memory_order_relaxed);
        const std::size_t w = write_.load(std::memory_order_acquire);
        std::size_t n = (w - r) < max ? (w - r) : max;
        std::size_t at = breakAt_.load(std::memory_order_acquire);  // position + 1; 0 none
        if (at != 0 && at - 1 == r) {
            // Reached: cleared, unless the producer marked a newer one meanwhile.
            breakAt_.compare_exchange_strong(at, 0, std::memory_order_acq_rel);
            if (broken) *broken = true;
        } else if (at != 0 && at - 1 > r && at - 1 - r < n) {
            n = at - 1 - r;  // the rest comes after the break
        }
        for (std::size_t i = 0; i < n; ++i) dst[i] = data_[(r + i) & mask_];
        read_.store(r + n, std::memory_order_release);
        return n;
    }

    // Samples waiting for the consumer.
    std::size_t size() const {
        return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
    }

    // Samples that fit now; the producer can count on them, as only the consumer changes it meanwhile.
    std::size_t space() const { return mask_ + 1 - size(); }

    // Samples lost because the consumer fell behind, since the last call.
    std::size_t takeDropped() { return dropped_.exchange(0, std::memory_order_relaxed); }

private:
    const std::size_t mask_;
    std::unique_ptr<std::int16_t[]> data_;
    std::atomic<std::size_t> write_{0};
    std::atomic<std::size_t> read_{0};
    std::atomic<std::size_t> dropped_{0};
    std::atomic<std::size_t> breakAt_{0};  // write position of the last break + 1; 0 none
};

}  // namespace vz
