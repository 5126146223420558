/*
 * Fans one capture stream's interleaved samples out to per-decoder rings, and counts deliveries,
 * losses, overflows and dropped backlog for a periodic check. The audio callback marks an on route
 * kBusy only while it writes to that route's ring, so disable can wait out a write in progress.
 * Each loss marks a break in every routed ring. watch turns counter changes into report lines, and
 * state follows what watch last found.
 */
#include "CaptureStream.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace vz {

// Ring and channel are set before the release store, so a callback that acquires kOn sees both.
void CaptureRoute::enable(SpscRing& target, int sourceChannel) {
    ring = &target;
    channel = sourceChannel;
    state.store(kOn, std::memory_order_release);
}

// Spins while the callback holds the route as kBusy; once this returns, the old ring is no longer
// written, so it may be retargeted or freed.
void CaptureRoute::disable() {
    for (;;) {
        int expected = kOn;
        if (state.compare_exchange_weak(expected, kOff, std::memory_order_acq_rel)) return;
        if (expected == kOff) return;
        std::this_thread::yield();
    }
}

bool CaptureStream::anyRouteOn() const {
    for (const auto& route : routes)
        if (route.state.load(std::memory_order_acquire) != CaptureRoute::kOff) return true;
    return false;
}

// Routes that are off or busy are skipped; the kOn to kBusy claim keeps disable from returning
// mid-use.
template <class Use>
void CaptureStream::forEachRoute(Use use) {
    for (auto& route : routes) {
        int expected = CaptureRoute::kOn;
        if (!route.state.compare_exchange_strong(expected, CaptureRoute::kBusy, std::memory_order_acquire)) continue;
        use(*route.ring, route.channel);
        route.state.store(CaptureRoute::kOn, std::memory_order_release);
    }
}

// Counted before the null check, so a call without samples still counts as progress for the
// silence watch.
void CaptureStream::deliver(const std::int16_t* samples, std::size_t frames) {
    deliveries_.fetch_add(1, std::memory_order_relaxed);
    if (!samples) return;
    forEachRoute([&](SpscRing& ring, int channel) {
        // Takes one channel of interleaved frames: with 2 channels and channel 1, samples 1, 3, 5
        // and so on are pushed.
        ring.pushStrided(samples + channel, frames, static_cast<std::size_t>(channels));
    });
}

void CaptureStream::lose(std::size_t frames) {
    lostFrames_.fetch_add(frames, std::memory_order_relaxed);
    forEachRoute([](SpscRing& ring, int) { ring.markBreak(); });
}

void CaptureStream::overflowed() {
    overflows_.fetch_add(1, std::memory_order_relaxed);
    forEachRoute([](SpscRing& ring, int) { ring.markBreak(); });
}

void CaptureStream::dropBacklog(std::size_t frames) {
    droppedFrames_.fetch_add(frames, std::memory_order_relaxed);
    forEachRoute([](SpscRing& ring, int) { ring.markBreak(); });
}

// Smallest free space among rings not off; the size_t maximum when no route is on.
std::size_t CaptureStream::room() const {
    std::size_t frames = std::numeric_limits<std::size_t>::max();
    for (const auto& route : routes)
        if (route.state.load(std::memory_order_acquire) != CaptureRoute::kOff)
            frames = std::min(frames, route.ring->space());
    return frames;
}

std::vector<std::string> CaptureStream::watch(Clock::time_point now, Clock::duration silenceLimit) {
    std::vector<std::string> lines;
    const std::string device = "sound input device '" + name + "'";
    const std::uint64_t lost = lostFrames_.load(std::memory_order_relaxed);
    // Only the increase since the last call is reported: lost counts of 480, then 1440, give 480,
    // then 960.
    if (lost != reportedLostFrames_) {
        lines.push_back(device + " lost " + std::to_string(lost - reportedLostFrames_) + " samples on the way from the server");
        reportedLostFrames_ = lost;
    }
    const std::uint64_t overflows = overflows_.load(std::memory_order_relaxed);
    if (overflows != reportedOverflows_) {
        lines.push_back(device + " overflowed " + std::to_string(overflows - reportedOverflows_) + " times, losing audio");
        reportedOverflows_ = overflows;
    }
    const std::uint64_t dropped = droppedFrames_.load(std::memory_order_relaxed);
    if (dropped != reportedDroppedFrames_) {
        lines.push_back(device + " dropped " + std::to_string(dropped - reportedDroppedFrames_) +
                        " samples: more came at once than can wait to be decoded");
        reportedDroppedFrames_ = dropped;
    }
    if (reportedFinished_) return lines;
    if (finished()) {
        // A stream that ended delivers nothing more: that is not reported again as silence.
        reportedFinished_ = true;
        lines.push_back(device + " stopped");
        return lines;
    }
    const std::uint64_t deliveries = deliveries_.load(std::memory_order_relaxed);
    if (deliveries != lastDeliveries_) {
        lastDeliveries_ = deliveries;
        lastProgress_ = now;
        if (reportedSilent_) lines.push_back(device + " delivers audio again");
        reportedSilent_ = false;
    } else if (!reportedSilent_ && now - lastProgress_ > silenceLimit) {
        reportedSilent_ = true;
        lines.push_back(device + " delivers no audio");
    }
    return lines;
}

// Derived from flags that watch sets, so it changes only when watch runs.
InputState CaptureStream::state() const {
    if (reportedFinished_) return InputState::Stopped;
    return reportedSilent_ ? InputState::Silent : InputState::Running;
}

}  // namespace vz
