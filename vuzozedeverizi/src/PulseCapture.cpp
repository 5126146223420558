#include "PulseCapture.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "DiagnosticLog.h"
#include "SampleRates.h"
#include "StreamBacklog.h"

namespace vz {

namespace {

// The longest this back end's thread waits for the server at one time. Its
// callers wait less (see CaptureManager); this limit only keeps a stalled
// server from holding the thread, and the quit that joins it, for good.
constexpr pa_usec_t kServerWait = 3 * PA_USEC_PER_SEC;
constexpr pa_usec_t kFragment = 50 * PA_USEC_PER_MSEC;  // audio arrives in fragments of about this length
// A server that stalled hands over what it held at once: up to its queue of
// 4 MiB per stream, some 22 s of 48 kHz stereo. A backlog of that is held
// until the decoders have taken it (they decode far faster than real time),
// and handed on again this often while it lasts.
constexpr double kBacklogSeconds = 60.0;
constexpr pa_usec_t kBacklogFeed = 10 * PA_USEC_PER_MSEC;

class Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Locked() { pa_threaded_mainloop_unlock(loop_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

class PulseStream final : public CaptureStream {
public:
    PulseStream(const std::string& deviceName, int channelCount, double rate, pa_threaded_mainloop* mainloop)
        : CaptureStream(deviceName, channelCount, rate),
          loop(mainloop),
          backlog(*this, static_cast<std::size_t>(kBacklogSeconds * rate)) {}
    ~PulseStream() override {
        if (!stream) return;
        Locked lock(loop);
        if (feedTimer) pa_threaded_mainloop_get_api(loop)->time_free(feedTimer);
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_set_overflow_callback(stream, nullptr, nullptr);
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
    pa_threaded_mainloop* const loop;
    pa_stream* stream = nullptr;
    // Only on libpulse's thread, with the main loop locked.
    StreamBacklog backlog;
    pa_time_event* feedTimer = nullptr;  // set while a backlog waits
};

void signalContext(pa_context*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); }

void wakeWaiter(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

// Waits, with the main loop locked, until done(), the wait is interrupted or
// kServerWait has passed; returns done().
template <class Done>
bool waitForServer(pa_threaded_mainloop* loop, pa_context* context, const std::atomic<bool>& interrupted, Done done) {
    const pa_usec_t deadline = pa_rtclock_now() + kServerWait;
    pa_time_event* timer = pa_context_rttime_new(context, deadline, wakeWaiter, loop);
    while (!done() && !interrupted.load() && pa_rtclock_now() < deadline) pa_threaded_mainloop_wait(loop);
    if (timer) pa_threaded_mainloop_get_api(loop)->time_free(timer);
    return done();
}

bool settled(pa_context_state_t state) { return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state); }

void streamState(pa_stream* stream, void* user) {
    auto& capture = *static_cast<PulseStream*>(user);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) capture.markFinished();
    pa_threaded_mainloop_signal(capture.loop, 0);
}

void feedBacklog(pa_mainloop_api* api, pa_time_event* timer, const struct timeval*, void* user);

// Hands on the backlog, and looks again soon while some is left.
void feedAndRetry(PulseStream& capture) {
    if (!capture.backlog.feed() || capture.feedTimer) return;
    capture.feedTimer = pa_context_rttime_new(pa_stream_get_context(capture.stream), pa_rtclock_now() + kBacklogFeed,
                                              feedBacklog, &capture);
}

void feedBacklog(pa_mainloop_api* api, pa_time_event* timer, const struct timeval*, void* user) {
    auto& capture = *static_cast<PulseStream*>(user);
    api->time_free(timer);
    capture.feedTimer = nullptr;
    feedAndRetry(capture);
}

// The audio callback: copies what arrived to the decoders' rings, or to the
// backlog what they have no room for yet, and returns. A hole (no data) is
// audio the server lost on its way here.
void readAudio(pa_stream* stream, std::size_t, void* user) {
    auto& capture = *static_cast<PulseStream*>(user);
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(capture.channels);
    for (;;) {
        const void* data = nullptr;
        std::size_t bytes = 0;
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0) break;
        capture.backlog.take(static_cast<const std::int16_t*>(data), bytes / frameBytes);
        pa_stream_drop(stream);
    }
    feedAndRetry(capture);
}

void streamOverflowed(pa_stream*, void* user) { static_cast<PulseStream*>(user)->overflowed(); }

struct DeviceListing {
    pa_threaded_mainloop* loop;
    std::vector<SoundDevice> devices;
};

std::string described(const char* description, const char* name) {
    return description && *description ? description : (name ? name : "");
}

// True at the end of a listing, which wakes the thread waiting for it.
bool listingEnded(DeviceListing& list, const void* info, int last) {
    if (last == 0 && info)
        return false;
    pa_threaded_mainloop_signal(list.loop, 0);
    return true;
}

void addSource(pa_context*, const pa_source_info* info, int last, void* user) {
    auto& list = *static_cast<DeviceListing*>(user);
    if (listingEnded(list, info, last)) return;
    SoundDevice device;
    device.backend = SoundBackend::Pulse;
    device.sourceName = info->name ? info->name : "";
    device.name = described(info->description, info->name);
    device.inputChannels = info->sample_spec.channels;
    device.defaultSampleRate = info->sample_spec.rate;
    list.devices.push_back(device);
}

// Sinks are listed as output devices, like PortAudio's outputs; what they
// play is captured through their monitor sources.
void addSink(pa_context*, const pa_sink_info* info, int last, void* user) {
    auto& list = *static_cast<DeviceListing*>(user);
    if (listingEnded(list, info, last)) return;
    SoundDevice device;
    device.backend = SoundBackend::Pulse;
    device.name = described(info->description, info->name);
    device.outputChannels = info->sample_spec.channels;
    device.defaultSampleRate = info->sample_spec.rate;
    list.devices.push_back(device);
}

// False when the server did not finish the operation in time; it is then cancelled.
bool await(pa_threaded_mainloop* loop, pa_context* context, const std::atomic<bool>& interrupted,
           pa_operation* operation) {
    if (!operation) return true;
    const bool finished =
        waitForServer(loop, context, interrupted, [&] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
    if (!finished) pa_operation_cancel(operation);
    pa_operation_unref(operation);
    return finished;
}

std::string seconds(pa_usec_t duration) { return std::to_string(duration / PA_USEC_PER_SEC) + " s"; }

}  // namespace

PulseCapture::~PulseCapture() {
    if (!loop_) return;
    {
        Locked lock(loop_);
        dropContext();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

void PulseCapture::dropContext() {
    if (!context_) return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void PulseCapture::interrupt() {
    interrupted_.store(true);
    std::lock_guard guard(loopMutex_);
    if (!loop_) return;
    Locked lock(loop_);
    pa_threaded_mainloop_signal(loop_, 0);
}

bool PulseCapture::connect(std::string& why) {
    if (interrupted_.load()) {
        why = "the library is closing";
        return false;
    }
    {
        std::lock_guard guard(loopMutex_);
        if (!loop_) {
            loop_ = pa_threaded_mainloop_new();
            if (!loop_ || pa_threaded_mainloop_start(loop_) < 0) {
                why = "the sound server client could not be started";
                if (loop_) pa_threaded_mainloop_free(loop_);
                loop_ = nullptr;
                return false;
            }
        }
    }
    Locked lock(loop_);
    if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) return true;
    dropContext();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Kestrun");
    if (!context_) {
        why = "the sound server client could not be started";
        return false;
    }
    pa_context_set_state_callback(context_, signalContext, loop_);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        // A server that accepts but never answers must not hang the caller.
        if (!waitForServer(loop_, context_, interrupted_, [this] { return settled(pa_context_get_state(context_)); })) {
            why = "the sound server did not answer within " + seconds(kServerWait);
            dropContext();
            return false;
        }
    }
    if (pa_context_get_state(context_) != PA_CONTEXT_READY) {
        why = pa_strerror(pa_context_errno(context_));
        dropContext();
        return false;
    }
    // Told of every source and sink that comes or goes; listed anew at the next follow().
    pa_context_set_subscribe_callback(context_, serverChanged, this);
    if (pa_operation* subscribing = pa_context_subscribe(
            context_, static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SINK),
            nullptr, nullptr))
        pa_operation_unref(subscribing);
    changed_.store(true);
    return true;
}

void PulseCapture::serverChanged(pa_context*, pa_subscription_event_type_t, std::uint32_t, void* self) {
    static_cast<PulseCapture*>(self)->changed_.store(true);
}

std::optional<PulseCapture::Listing> PulseCapture::follow() {
    std::string why;
    if (!connect(why)) {
        if (answered_ == false) return std::nullopt;
        answered_ = false;
        return Listing{false, {}, why};
    }
    if (!changed_.exchange(false) && answered_ == true) return std::nullopt;
    DeviceListing list{loop_, {}};
    Locked lock(loop_);
    if (!await(loop_, context_, interrupted_, pa_context_get_source_info_list(context_, addSource, &list)) ||
        !await(loop_, context_, interrupted_, pa_context_get_sink_info_list(context_, addSink, &list))) {
        // A server that stalls keeps the audio of the streams on this
        // connection for when it goes on, so the connection stays: the
        // sources are listed again at the next follow(), as last seen until then.
        changed_.store(true);
        if (answered_.has_value()) return std::nullopt;
        answered_ = false;
        return Listing{false, {}, "it did not list its sources within " + seconds(kServerWait)};
    }
    answered_ = true;
    return Listing{true, std::move(list.devices), {}};
}

std::unique_ptr<CaptureStream> PulseCapture::open(const SoundDevice& device, double preferredRate, bool quiet) {
    const auto failed = [&](const std::string& why) -> std::unique_ptr<CaptureStream> {
        if (!quiet) log_.add("sound input device '" + device.name + "' could not be opened: " + why);
        return nullptr;
    };
    if (std::string why; !connect(why)) return failed("no sound server answers (" + why + ")");
    const int channels = std::clamp(device.inputChannels, 1, 2);
    const double rate = device.defaultSampleRate >= kMinSampleRate && device.defaultSampleRate <= kMaxDecoderRate
                            ? device.defaultSampleRate
                            : preferredRate;
    auto capture = std::make_unique<PulseStream>(device.name, channels, rate, loop_);
    std::string error;
    {
        Locked lock(loop_);
        const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(rate), static_cast<std::uint8_t>(channels)};
        pa_channel_map map;
        if (channels == 2)
            pa_channel_map_init_stereo(&map);
        else
            pa_channel_map_init_mono(&map);
        capture->stream = pa_stream_new(context_, "Kestrun decoder input", &format, &map);
        if (capture->stream) {
            pa_stream_set_state_callback(capture->stream, streamState, capture.get());
            pa_stream_set_read_callback(capture->stream, readAudio, capture.get());
            pa_stream_set_overflow_callback(capture->stream, streamOverflowed, capture.get());
            pa_buffer_attr attributes;
            attributes.maxlength = static_cast<std::uint32_t>(-1);
            attributes.tlength = attributes.prebuf = attributes.minreq = static_cast<std::uint32_t>(-1);
            attributes.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragment, &format));
            // A source that goes away ends the stream rather than moving it to another source.
            const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
            if (pa_stream_connect_record(capture->stream, device.sourceName.c_str(), &attributes, flags) >= 0 &&
                !waitForServer(loop_, context_, interrupted_,
                               [&] { return pa_stream_get_state(capture->stream) != PA_STREAM_CREATING; }))
                error = "the sound server did not answer within " + seconds(kServerWait);
        }
        if (error.empty() && (!capture->stream || pa_stream_get_state(capture->stream) != PA_STREAM_READY))
            error = pa_strerror(pa_context_errno(context_));
    }
    if (!error.empty()) return failed(error);
    return capture;
}

}  // namespace vz
