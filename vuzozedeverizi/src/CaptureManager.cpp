#include "CaptureManager.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "DecoderSlot.h"
#include "DiagnosticLog.h"
#include "SampleRates.h"

namespace vz {

namespace {
constexpr double kPreferredRate = kMaxDecoderRate;
constexpr auto kSilenceReport = std::chrono::seconds(2);

std::string quoted(const std::string& name) { return "'" + name + "'"; }

std::string millisecondsText(std::chrono::milliseconds limit) {
    return std::to_string(limit.count() / 1000) + "." + std::to_string(limit.count() % 1000 / 100) + " s";
}

}  // namespace

CaptureManager::CaptureManager(std::shared_ptr<DiagnosticLog> log, std::array<DecoderSlot*, VZ_MAX_DECODERS> slots)
    : log_(*log), slots_(slots), messages_(*log), portAudio_(std::make_shared<PortAudioCapture>(log)), pulse_(*log) {}

CaptureManager::~CaptureManager() {
    closing_.store(true);
    pulse_.interrupt();  // a call that waits on a stalled server ends now
    std::map<std::string, OpenInput> inputs;
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, input] : inputs_)
            for (auto& route : input.stream->routes) route.disable();
        inputs.swap(inputs_);
    }
    for (auto& [key, input] : inputs) release(input.device, std::move(input.stream));
    // The back-end threads run what is queued (the closing of the streams) when they are joined.
}

ServerCallThread& CaptureManager::threadOf(const SoundDevice& device) {
    return device.backend == SoundBackend::Pulse ? pulseThread_ : portAudioThread_;
}

// The stream is closed on its back end's thread, which a stalled server may
// hold; the PortAudio back end is kept until its stream is closed.
void CaptureManager::release(const SoundDevice& device, Stream stream) {
    if (!stream) return;
    threadOf(device).post([stream = std::move(stream), portAudio = portAudio_]() mutable { stream.reset(); });
}

int CaptureManager::buildDeviceList() {
    bool first = false;
    std::call_once(firstListing_, [&] {
        first = true;
        listFirst();
    });
    if (!first) listPortAudio();
    std::lock_guard lock(mutex_);
    devices_ = lists_->merged(devicesInUseLocked());
    listed_ = true;
    return static_cast<int>(devices_.size());
}

// Both back ends list at once; a back end that is held up is left out until
// its list comes. From now on the server is followed.
void CaptureManager::listFirst() {
    listPortAudio();
    pulseThread_.repeat(std::chrono::duration_cast<std::chrono::milliseconds>(kFollowInterval),
                        [this] { followServer(); });
    const DeviceLists::Listed listed = lists_->waitForBoth(std::chrono::steady_clock::now() + kListingLimit);
    if (!listed.portAudio)
        log_.add("the ALSA and JACK devices are left out of the device list: they were not listed within " +
                 millisecondsText(kListingLimit));
    if (!listed.server)
        log_.add("the sound server's sources are left out of the device list: they were not listed within " +
                 millisecondsText(kListingLimit) + "; they are listed once it answers");
}

void CaptureManager::listPortAudio() {
    portAudioThread_.post([portAudio = portAudio_, lists = lists_] { lists->setPortAudio(portAudio->enumerate()); });
}

// Runs on the server's thread, now and then.
void CaptureManager::followServer() {
    if (closing_.load()) return;
    auto listing = pulse_.follow();
    if (!listing) return;
    const DeviceLists::Server before = lists_->server();
    if (!listing->answers && before != DeviceLists::Server::None)
        log_.add("no sound server answers (" + listing->why + "); only ALSA and JACK devices are listed");
    if (listing->answers && before == DeviceLists::Server::None) log_.add("the sound server answers; its sources are listed");
    lists_->setServer(listing->answers ? DeviceLists::Server::Answers : DeviceLists::Server::None,
                      std::move(listing->devices));
}

// The devices of the inputs open or tried again, which stay listed while they are.
std::vector<SoundDevice> CaptureManager::devicesInUseLocked() const {
    std::vector<SoundDevice> devices;
    for (const auto& [key, input] : inputs_) devices.push_back(input.device);
    return devices;
}

bool CaptureManager::device(int index, SoundDevice& out) {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(devices_.size())) return false;
    out = devices_[static_cast<std::size_t>(index)];
    return true;
}

// A server source waits less: one that does not open in time is tried again.
CaptureManager::Stream CaptureManager::openStream(const SoundDevice& device) {
    const bool server = device.backend == SoundBackend::Pulse;
    const std::chrono::milliseconds limit = server ? kServerStartLimit : kCallLimit;
    auto opened = server ? pulseThread_.call<Stream>([this, device] { return pulse_.open(device, kPreferredRate); }, limit)
                         : portAudioThread_.call<Stream>(
                               [portAudio = portAudio_, device] { return portAudio->open(device, kPreferredRate); }, limit);
    if (!opened) {
        log_.add("sound input device " + quoted(device.name) + " could not be opened: its sound system did not answer within " +
                 millisecondsText(limit));
        return nullptr;
    }
    return std::move(*opened);
}

// Checked again after each wait without the mutex: the limit may have
// fallen meanwhile.
bool CaptureManager::refusedByLimitLocked(int decoder) {
    if (decoder < decoderLimit_) return false;
    log_.add("decoder " + std::to_string(decoder) + ": no input, only " + std::to_string(decoderLimit_) +
             " decoders run");
    return true;
}

bool CaptureManager::start(int inputDevice, int decoder, int channel) {
    bool listed = false;
    {
        std::lock_guard lock(mutex_);
        if (refusedByLimitLocked(decoder)) return false;
        listed = listed_;
    }
    if (!listed) buildDeviceList();

    SoundDevice device;
    std::uint64_t request = 0;
    {
        std::lock_guard lock(mutex_);
        if (refusedByLimitLocked(decoder)) return false;
        const auto found = std::find_if(devices_.begin(), devices_.end(),
                                        [&](const SoundDevice& d) { return d.inputId == inputDevice; });
        if (found == devices_.end()) {
            log_.add("decoder " + std::to_string(decoder) + ": there is no sound input device " +
                     std::to_string(inputDevice));
            return false;
        }
        device = *found;
        stopLocked(decoder);
        request = ++startRequests_[static_cast<std::size_t>(decoder)];
        channel_[static_cast<std::size_t>(decoder)] = channel;
        const auto open = inputs_.find(device.key());
        if (open != inputs_.end() && !open->second.stream->finished()) {
            connectLocked(decoder, open->second, true);
            publishStatesLocked();
            return true;
        }
    }

    Stream stream = openStream(device);  // without the mutex: this may wait on the server
    const bool opened = stream != nullptr;

    std::lock_guard lock(mutex_);
    if (startRequests_[static_cast<std::size_t>(decoder)] != request || decoder >= decoderLimit_) {
        // A later start or a stop of this decoder came while this one waited.
        release(device, std::move(stream));
        return false;
    }
    if (!opened && device.backend != SoundBackend::Pulse) return false;  // only a server source is found again
    OpenInput& input = inputs_[device.key()];
    if (!input.stream) {
        input.device = device;
        if (!opened) {
            // Tried again as a source that went away is, from the next check on.
            stream = std::make_shared<CaptureStream>(device.name, std::clamp(device.inputChannels, 1, 2), kPreferredRate);
            stream->markUnopened();
        }
        input.stream = std::move(stream);
    } else if (opened && input.stream->finished()) {
        replaceStreamLocked(input, std::move(stream));
    } else {
        release(device, std::move(stream));  // another decoder opened it meanwhile
    }
    connectLocked(decoder, input, true);
    publishStatesLocked();
    return !input.stream->finished();
}

// Routes the decoder's channel of the input to its ring. A new input's
// samples the ring still holds of whatever fed it before are dropped by the
// worker, which sees the input change.
void CaptureManager::connectLocked(int decoder, const OpenInput& input, bool newInput) {
    const std::size_t d = static_cast<std::size_t>(decoder);
    CaptureStream& stream = *input.stream;
    int source = channel_[d];
    if (source >= stream.channels) {
        source = 0;
        if (newInput)
            log_.add("decoder " + std::to_string(decoder) + ": " + quoted(input.device.name) +
                     " has one channel, which is used instead of the right channel");
    }
    DecoderSlot& slot = *slots_[d];
    // In this order: a worker that reads the new rate sees the new generation too.
    if (newInput) slot.inputGeneration.fetch_add(1, std::memory_order_acq_rel);
    slot.liveRate.store(stream.sampleRate, std::memory_order_release);
    stream.routes[d].enable(slot.ring, source);
    feeding_[d] = input.device.key();
    if (newInput && !stream.finished())
        log_.add("decoder " + std::to_string(decoder) + ": input from " + quoted(input.device.name) +
                 (source == 0 ? ", left channel, " : ", right channel, ") +
                 std::to_string(static_cast<long>(stream.sampleRate)) + " Hz");
}

// A stream opened anew takes over the decoders of the one that stopped.
void CaptureManager::replaceStreamLocked(OpenInput& input, Stream stream) {
    Stream old = std::move(input.stream);
    input.stream = std::move(stream);
    input.reopening = false;
    for (int decoder = 0; decoder < VZ_MAX_DECODERS; ++decoder) {
        if (feeding_[static_cast<std::size_t>(decoder)] != input.device.key()) continue;
        old->routes[static_cast<std::size_t>(decoder)].disable();
        slots_[static_cast<std::size_t>(decoder)]->ring.markBreak();  // no stream feeds it meanwhile
        connectLocked(decoder, input, false);
    }
    release(input.device, std::move(old));
}

void CaptureManager::stop(int decoder) {
    std::lock_guard lock(mutex_);
    ++startRequests_[static_cast<std::size_t>(decoder)];
    stopLocked(decoder);
    publishStatesLocked();
}

void CaptureManager::limitDecoders(int count) {
    std::lock_guard lock(mutex_);
    decoderLimit_ = count;
    for (int decoder = count; decoder < VZ_MAX_DECODERS; ++decoder) {
        ++startRequests_[static_cast<std::size_t>(decoder)];
        stopLocked(decoder);
    }
    publishStatesLocked();
}

void CaptureManager::stopLocked(int decoder) {
    std::string& key = feeding_[static_cast<std::size_t>(decoder)];
    if (key.empty()) return;
    auto found = inputs_.find(key);
    key.clear();
    if (found == inputs_.end()) return;
    found->second.stream->routes[static_cast<std::size_t>(decoder)].disable();
    if (found->second.stream->anyRouteOn()) return;
    release(found->second.device, std::move(found->second.stream));
    inputs_.erase(found);
}

void CaptureManager::publishStatesLocked() {
    for (std::size_t d = 0; d < VZ_MAX_DECODERS; ++d) {
        InputState state = InputState::None;
        if (const auto found = inputs_.find(feeding_[d]); !feeding_[d].empty() && found != inputs_.end())
            state = found->second.stream->state();
        slots_[d]->inputState.store(static_cast<std::uint8_t>(state), std::memory_order_relaxed);
    }
}

void CaptureManager::checkStreams() {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    for (auto& [key, input] : inputs_) {
        for (const std::string& line : input.stream->watch(now, kSilenceReport)) log_.add(line);
        // Only a server source can be found again by its name; PortAudio
        // would have to be restarted to learn of a device that came back.
        if (!input.stream->finished() || input.device.backend != SoundBackend::Pulse || input.reopening ||
            now < input.nextReopen)
            continue;
        input.reopening = true;
        input.nextReopen = now + kReopenInterval;
        reopen(key, input.device);
    }
    publishStatesLocked();
}

// Tries, on the server's thread, to open the source again; a stream that
// opens replaces the stopped one. Nothing is said of a failed try.
void CaptureManager::reopen(const std::string& key, const SoundDevice& device) {
    pulseThread_.post([this, key, device] {
        Stream stream = pulse_.open(device, kPreferredRate, true);
        std::lock_guard lock(mutex_);  // released before the stream, which closes here when unused
        const auto found = inputs_.find(key);
        if (found == inputs_.end() || !found->second.reopening) return;  // stopped or replaced meanwhile
        found->second.reopening = false;
        if (!stream) return;
        stream->markReplacing();
        replaceStreamLocked(found->second, std::move(stream));
        publishStatesLocked();
    });
}

}  // namespace vz
