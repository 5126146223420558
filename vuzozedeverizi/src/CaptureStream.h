#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include <portaudio.h>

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

struct CaptureStream {
    PaStream* stream = nullptr;
    std::string name;
    int channels = 0;
    double sampleRate = 0;
    std::array<CaptureRoute, VZ_MAX_DECODERS> routes;
    std::atomic<std::uint64_t> callbacks{0};
    std::atomic<bool> finished{false};

    // Watched by CaptureManager::checkStreams only.
    std::uint64_t lastCallbacks = 0;
    std::chrono::steady_clock::time_point lastProgress = std::chrono::steady_clock::now();
    bool reportedSilent = false;
    bool reportedFinished = false;

    bool anyRouteOn() const;
};

int captureCallback(const void* input, void* output, unsigned long frames,
                    const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags flags, void* user);
void captureFinished(void* user);

}  // namespace vz
