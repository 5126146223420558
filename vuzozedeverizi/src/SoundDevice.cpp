#include "SoundDevice.h"

namespace vz {

std::string SoundDevice::key() const {
    return backend == SoundBackend::PortAudio ? "portaudio:" + std::to_string(portAudioIndex) : "pulse:" + sourceName;
}

std::vector<SoundDevice> mergeSoundDevices(std::vector<SoundDevice> portAudio, const std::vector<SoundDevice>& server) {
    std::vector<SoundDevice> devices = std::move(portAudio);
    devices.insert(devices.end(), server.begin(), server.end());
    int inputs = 0;
    int outputs = 0;
    for (auto& device : devices) {
        device.inputId = device.inputChannels > 0 ? inputs++ : -1;
        device.outputId = device.outputChannels > 0 ? outputs++ : -1;
    }
    return devices;
}

}  // namespace vz
