#include "CaptureManager.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "DecoderSlot.h"
#include "DiagnosticLog.h"
#include "SampleRates.h"

namespace vz {

namespace {
constexpr double kPreferredRate = kMaxDecoderRate;
constexpr auto kSilenceReport = std::chrono::seconds(2);

std::string quoted(const std::string& name) { return "'" + name + "'"; }

}  // namespace

CaptureManager::CaptureManager(DiagnosticLog& log, std::array<DecoderSlot*, VZ_MAX_DECODERS> slots)
    : log_(log), slots_(slots), messages_(log), portAudio_(log), pulse_(log) {}

CaptureManager::~CaptureManager() {
    std::lock_guard lock(mutex_);
    for (auto& [key, capture] : streams_)
        for (auto& route : capture->routes) route.disable();
    streams_.clear();
}

int CaptureManager::buildDeviceList() {
    std::lock_guard lock(mutex_);
    return buildDeviceListLocked();
}

int CaptureManager::buildDeviceListLocked() {
    // PortAudio learns of new devices only when restarted, which open streams forbid.
    if (streams_.empty() || !listed_) devices_ = mergeSoundDevices(portAudio_.enumerate(), pulse_.enumerate());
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
    const std::string key = device.key();
    if (auto found = streams_.find(key); found != streams_.end()) return found->second.get();
    auto capture = device.backend == SoundBackend::Pulse ? pulse_.open(device, kPreferredRate)
                                                          : portAudio_.open(device, kPreferredRate);
    if (!capture) return nullptr;
    auto* raw = capture.get();
    streams_[key] = std::move(capture);
    return raw;
}

bool CaptureManager::start(int inputDevice, int decoder, int channel) {
    std::lock_guard lock(mutex_);
    if (decoder >= decoderLimit_) {
        log_.add("decoder " + std::to_string(decoder) + ": no input, only " + std::to_string(decoderLimit_) +
                 " decoders run");
        return false;
    }
    if (!listed_) buildDeviceListLocked();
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
    feeding_[static_cast<std::size_t>(decoder)] = device.key();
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
    std::string& key = feeding_[static_cast<std::size_t>(decoder)];
    if (key.empty()) return;
    auto found = streams_.find(key);
    key.clear();
    if (found == streams_.end()) return;
    found->second->routes[static_cast<std::size_t>(decoder)].disable();
    if (!found->second->anyRouteOn()) streams_.erase(found);
}

void CaptureManager::checkStreams() {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    for (auto& [key, capture] : streams_) {
        if (capture->reportedFinished) continue;
        if (capture->finished()) {
            // A stream that ended delivers nothing more: that is not reported again as silence.
            capture->reportedFinished = true;
            log_.add("sound input device " + quoted(capture->name) + " stopped");
            continue;
        }
        const std::uint64_t deliveries = capture->deliveries();
        if (deliveries != capture->lastDeliveries) {
            capture->lastDeliveries = deliveries;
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
