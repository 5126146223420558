#include "CaptureManager.h"

#include <algorithm>
#include <string>

#include "CaptureStream.h"
#include "DecoderSlot.h"
#include "DiagnosticLog.h"
#include "SampleRates.h"

namespace vz {

namespace {
constexpr double kPreferredRate = kMaxDecoderRate;
constexpr auto kSilenceReport = std::chrono::seconds(2);

std::string quoted(const std::string& name) { return "'" + name + "'"; }

// Aborted, not stopped: a stop waits until the buffer being filled is
// complete, which a sound server may deliver only seconds after the start,
// and input that has not yet arrived is not wanted anyway.
void endStream(PaStream* stream) {
    Pa_AbortStream(stream);
    Pa_CloseStream(stream);
}
}  // namespace

CaptureManager::CaptureManager(DiagnosticLog& log, std::array<DecoderSlot*, VZ_MAX_DECODERS> slots)
    : log_(log), slots_(slots) {
    feeding_.fill(-1);
}

CaptureManager::~CaptureManager() {
    std::lock_guard lock(mutex_);
    for (auto& [index, capture] : streams_) {
        for (auto& route : capture->routes) route.disable();
        endStream(capture->stream);
    }
    streams_.clear();
    if (portAudioUp_) Pa_Terminate();
}

bool CaptureManager::ensurePortAudio() {
    if (portAudioUp_) return true;
    const PaError error = Pa_Initialize();
    if (error != paNoError) {
        log_.add(std::string("sound system could not be started: ") + Pa_GetErrorText(error));
        return false;
    }
    portAudioUp_ = true;
    return true;
}

int CaptureManager::buildDeviceList() {
    std::lock_guard lock(mutex_);
    return buildDeviceListLocked();
}

int CaptureManager::buildDeviceListLocked() {
    // PortAudio learns of new devices only when restarted, which open streams forbid.
    if (portAudioUp_ && streams_.empty()) {
        Pa_Terminate();
        portAudioUp_ = false;
    }
    if (!ensurePortAudio()) return -1;
    if (streams_.empty() || !listed_) devices_ = enumerateSoundDevices();
    listed_ = true;
    return static_cast<int>(devices_.size());
}

bool CaptureManager::device(int index, SoundDevice& out) {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(devices_.size())) return false;
    out = devices_[static_cast<std::size_t>(index)];
    return true;
}

CaptureStream* CaptureManager::openStream(const SoundDevice& device) {
    if (auto found = streams_.find(device.portAudioIndex); found != streams_.end()) return found->second.get();
    auto capture = std::make_unique<CaptureStream>();
    capture->name = device.name;
    capture->channels = std::min(device.inputChannels, 2);
    PaStreamParameters input{};
    input.device = device.portAudioIndex;
    input.channelCount = capture->channels;
    input.sampleFormat = paInt16;
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device.portAudioIndex);
    input.suggestedLatency = info ? info->defaultHighInputLatency : 0.1;
    capture->sampleRate = kPreferredRate;
    if (Pa_IsFormatSupported(&input, nullptr, kPreferredRate) != paFormatIsSupported &&
        device.defaultSampleRate >= kMinSampleRate && device.defaultSampleRate <= kMaxDecoderRate)
        capture->sampleRate = device.defaultSampleRate;
    PaError error = Pa_OpenStream(&capture->stream, &input, nullptr, capture->sampleRate,
                                  paFramesPerBufferUnspecified, paNoFlag, captureCallback, capture.get());
    if (error == paNoError) {
        Pa_SetStreamFinishedCallback(capture->stream, captureFinished);
        error = Pa_StartStream(capture->stream);
        if (error != paNoError) Pa_CloseStream(capture->stream);
    }
    if (error != paNoError) {
        log_.add("sound input device " + quoted(device.name) + " could not be opened: " + Pa_GetErrorText(error));
        return nullptr;
    }
    auto* raw = capture.get();
    streams_[device.portAudioIndex] = std::move(capture);
    return raw;
}

void CaptureManager::closeStream(int portAudioIndex) {
    auto found = streams_.find(portAudioIndex);
    if (found == streams_.end()) return;
    endStream(found->second->stream);
    streams_.erase(found);
}

bool CaptureManager::start(int inputDevice, int decoder, int channel) {
    std::lock_guard lock(mutex_);
    if (decoder >= decoderLimit_) {
        log_.add("decoder " + std::to_string(decoder) + ": no input, only " + std::to_string(decoderLimit_) +
                 " decoders run");
        return false;
    }
    if (!listed_ && buildDeviceListLocked() < 0) return false;
    const auto found = std::find_if(devices_.begin(), devices_.end(),
                                    [&](const SoundDevice& d) { return d.inputId == inputDevice; });
    if (found == devices_.end()) {
        log_.add("decoder " + std::to_string(decoder) + ": there is no sound input device " + std::to_string(inputDevice));
        return false;
    }
    const SoundDevice device = *found;
    stopLocked(decoder);
    CaptureStream* capture = openStream(device);
    if (!capture) return false;
    int source = channel;
    if (source >= capture->channels) {
        source = 0;
        log_.add("decoder " + std::to_string(decoder) + ": " + quoted(device.name) +
                 " has one channel, which is used instead of the right channel");
    }
    DecoderSlot& slot = *slots_[static_cast<std::size_t>(decoder)];
    slot.liveRate.store(capture->sampleRate, std::memory_order_release);
    capture->routes[static_cast<std::size_t>(decoder)].enable(slot.ring, source);
    feeding_[static_cast<std::size_t>(decoder)] = device.portAudioIndex;
    log_.add("decoder " + std::to_string(decoder) + ": input from " + quoted(device.name) +
             (source == 0 ? ", left channel, " : ", right channel, ") +
             std::to_string(static_cast<long>(capture->sampleRate)) + " Hz");
    return true;
}

void CaptureManager::stop(int decoder) {
    std::lock_guard lock(mutex_);
    stopLocked(decoder);
}

void CaptureManager::limitDecoders(int count) {
    std::lock_guard lock(mutex_);
    decoderLimit_ = count;
    for (int decoder = count; decoder < VZ_MAX_DECODERS; ++decoder) stopLocked(decoder);
}

void CaptureManager::stopLocked(int decoder) {
    const int index = feeding_[static_cast<std::size_t>(decoder)];
    if (index < 0) return;
    feeding_[static_cast<std::size_t>(decoder)] = -1;
    auto found = streams_.find(index);
    if (found == streams_.end()) return;
    found->second->routes[static_cast<std::size_t>(decoder)].disable();
    if (!found->second->anyRouteOn()) closeStream(index);
}

void CaptureManager::checkStreams() {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    for (auto& [index, capture] : streams_) {
        if (capture->finished.load(std::memory_order_acquire) && !capture->reportedFinished) {
            capture->reportedFinished = true;
            log_.add("sound input device " + quoted(capture->name) + " stopped");
        }
        const std::uint64_t callbacks = capture->callbacks.load(std::memory_order_relaxed);
        if (callbacks != capture->lastCallbacks) {
            capture->lastCallbacks = callbacks;
            capture->lastProgress = now;
            if (capture->reportedSilent) log_.add("sound input device " + quoted(capture->name) + " delivers audio again");
            capture->reportedSilent = false;
        } else if (!capture->reportedSilent && now - capture->lastProgress > kSilenceReport) {
            capture->reportedSilent = true;
            log_.add("sound input device " + quoted(capture->name) + " delivers no audio");
        }
    }
}

}  // namespace vz
