#include "CaptureStream.h"

#include <thread>

namespace vz {

void CaptureRoute::enable(SpscRing& target, int sourceChannel) {
    ring = &target;
    channel = sourceChannel;
    state.store(kOn, std::memory_order_release);
}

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

void CaptureStream::deliver(const std::int16_t* samples, std::size_t frames) {
    deliveries_.fetch_add(1, std::memory_order_relaxed);
    if (!samples) return;
    for (auto& route : routes) {
        int expected = CaptureRoute::kOn;
        if (!route.state.compare_exchange_strong(expected, CaptureRoute::kBusy, std::memory_order_acquire)) continue;
        route.ring->pushStrided(samples + route.channel, frames, static_cast<std::size_t>(channels));
        route.state.store(CaptureRoute::kOn, std::memory_order_release);
    }
}

}  // namespace vz
