#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// What a decoder's live input is doing, as GetSitorBStatus reports it.
enum class InputState : std::uint8_t {
    None = VZ_INPUT_NONE,
    Running = VZ_INPUT_RUNNING,
    Silent = VZ_INPUT_SILENT,
    Stopped = VZ_INPUT_STOPPED,
};

// One open input of either sound back end, shared by the decoders that
// listen to it. The back end's audio thread calls deliver(), lose(),
// overflowed() and markFinished(); closing the stream is the back end's
// destructor.
class CaptureStream {
public:
    using Clock = std::chrono::steady_clock;

    CaptureStream(std::string deviceName, int channelCount, double rate)
        : name(std::move(deviceName)), channels(channelCount), sampleRate(rate) {}
    virtual ~CaptureStream() = default;
    CaptureStream(const CaptureStream&) = delete;
    CaptureStream& operator=(const CaptureStream&) = delete;

    const std::string name;
    const int channels;
    const double sampleRate;
    std::array<CaptureRoute, VZ_MAX_DECODERS> routes;

    // Copies interleaved frames to every route.
    void deliver(const std::int16_t* samples, std::size_t frames);
    // Frames the server reported lost (a hole in the stream).
    void lose(std::size_t frames);
    // The stream's own buffer overflowed: audio was lost, the amount unknown.
    void overflowed();
    // Frames dropped because more came at once than a backlog holds (StreamBacklog).
    void dropBacklog(std::size_t frames);
    // The frames every route that is on can take now; called by the audio thread.
    std::size_t room() const;
    void markFinished() { finished_.store(true, std::memory_order_release); }
    // A stream that never opened: it stands for an input that is tried
    // again, and is not told as one that stopped.
    void markUnopened() {
        markFinished();
        reportedFinished_ = true;
    }
    bool anyRouteOn() const;
    bool finished() const { return finished_.load(std::memory_order_acquire); }

    // The diagnostic lines of what happened since the last watch: the
    // stream ended, delivered nothing for silenceLimit, delivers again, or
    // lost or dropped audio; each event once. Called by one thread only.
    std::vector<std::string> watch(Clock::time_point now, Clock::duration silenceLimit);
    InputState state() const;
    // A stream that replaces one that stopped: its first audio is told as coming back.
    void markReplacing() { reportedSilent_ = true; }

private:
    // Runs use(ring, channel) for every route that is on, claimed meanwhile.
    template <class Use>
    void forEachRoute(Use use);

    std::atomic<std::uint64_t> deliveries_{0};
    std::atomic<std::uint64_t> lostFrames_{0};
    std::atomic<std::uint64_t> overflows_{0};
    std::atomic<std::uint64_t> droppedFrames_{0};
    std::atomic<bool> finished_{false};

    std::uint64_t lastDeliveries_ = 0;
    std::uint64_t reportedLostFrames_ = 0;
    std::uint64_t reportedOverflows_ = 0;
    std::uint64_t reportedDroppedFrames_ = 0;
    Clock::time_point lastProgress_ = Clock::now();
    bool reportedSilent_ = false;
    bool reportedFinished_ = false;
};

}  // namespace vz
