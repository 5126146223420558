#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "SpscRing.h"
#include "vuzozedeverizi.h"

namespace vz {

// Where one decoder takes its samples from a stream. The callback claims a
// route (on -> busy) for the length of one copy; switching it off waits out
// such a copy, so a ring never has two producers.
struct CaptureRoute {
    enum : int { kOff, kOn, kBusy };
    std::atomic<int> state{kOff};
    int channel = 0;
    SpscRing* ring = nullptr;

    void enable(SpscRing& target, int sourceChannel);
    void disable();
};

// One open input of either sound back end, shared by the decoders that
// listen to it. The back end's audio thread calls deliver() and
// markFinished(); closing the stream is the back end's destructor.
class CaptureStream {
public:
    CaptureStream(std::string deviceName, int channelCount, double rate)
        : name(std::move(deviceName)), channels(channelCount), sampleRate(rate) {}
    virtual ~CaptureStream() = default;
    CaptureStream(const CaptureStream&) = delete;
    CaptureStream& operator=(const CaptureStream&) = delete;

    const std::string name;
    const int channels;
    const double sampleRate;
    std::array<CaptureRoute, VZ_MAX_DECODERS> routes;

    // Copies interleaved frames (null: a gap, only counted) to every route.
    void deliver(const std::int16_t* samples, std::size_t frames);
    void markFinished() { finished_.store(true, std::memory_order_release); }
    bool anyRouteOn() const;

    // Watched by CaptureManager::checkStreams only.
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    std::uint64_t deliveries() const { return deliveries_.load(std::memory_order_relaxed); }
    std::uint64_t lastDeliveries = 0;
    std::chrono::steady_clock::time_point lastProgress = std::chrono::steady_clock::now();
    bool reportedSilent = false;
    bool reportedFinished = false;

private:
    std::atomic<std::uint64_t> deliveries_{0};
    std::atomic<bool> finished_{false};
};

}  // namespace vz
