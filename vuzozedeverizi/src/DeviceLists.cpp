/*
 * Keeps the device lists each sound back end last reported and the sound server's state, under one
 * mutex. Each setter bumps a change counter when its list or state differs from before, then wakes
 * anyone waiting in waitForBoth. Pollers compare changes() against a value they saw earlier to
 * know when to call merged() again. An empty optional means a back end has not listed yet, which
 * is different from a listing that found no devices.
 */
#include "DeviceLists.h"

#include <algorithm>

namespace vz {

namespace {

bool sameDevice(const SoundDevice& a, const SoundDevice& b) {
    return a.key() == b.key() && a.name == b.name && a.inputChannels == b.inputChannels &&
           a.outputChannels == b.outputChannels;
}

bool sameList(const std::optional<std::vector<SoundDevice>>& before, const std::vector<SoundDevice>& now) {
    // A back end that had not listed yet never matches, so its first listing counts as a change
    // even when it is empty; the four-iterator equal also fails on a length difference.
    return before && std::equal(before->begin(), before->end(), now.begin(), now.end(), sameDevice);
}

}  // namespace

void DeviceLists::setPortAudio(std::vector<SoundDevice> devices) {
    {
        std::lock_guard lock(mutex_);
        if (!sameList(portAudio_, devices)) ++changes_;
        portAudio_ = std::move(devices);
    }
    listed_.notify_all();
}

void DeviceLists::setServer(Server state, std::vector<SoundDevice> devices) {
    {
        std::lock_guard lock(mutex_);
        if (!sameList(server_, devices) || state != serverState_) ++changes_;
        server_ = std::move(devices);
        serverState_ = state;
    }
    listed_.notify_all();
}

DeviceLists::Listed DeviceLists::waitForBoth(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    listed_.wait_until(lock, deadline, [this] { return portAudio_ && server_; });
    // At the deadline this reports which of the two have listed, possibly only one.
    return {portAudio_.has_value(), server_.has_value()};
}

std::vector<SoundDevice> DeviceLists::merged(const std::vector<SoundDevice>& kept) const {
    std::lock_guard lock(mutex_);
    std::vector<SoundDevice> portAudio = portAudio_.value_or(std::vector<SoundDevice>{});
    std::vector<SoundDevice> others = server_.value_or(std::vector<SoundDevice>{});
    // A kept device whose key neither list has, for example one now unplugged but still in use, is
    // added after the server's devices.
    for (const SoundDevice& device : kept) {
        const auto listed = [&](const SoundDevice& d) { return d.key() == device.key(); };
        if (std::none_of(portAudio.begin(), portAudio.end(), listed) && std::none_of(others.begin(), others.end(), listed))
            others.push_back(device);
    }
    return mergeSoundDevices(std::move(portAudio), others);
}

std::uint32_t DeviceLists::changes() const {
    std::lock_guard lock(mutex_);
    return changes_;
}

DeviceLists::Server DeviceLists::server() const {
    std::lock_guard lock(mutex_);
    return serverState_;
}

}  // namespace vz
