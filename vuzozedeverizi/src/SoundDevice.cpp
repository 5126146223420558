#include "SoundDevice.h"

#include <portaudio.h>

namespace vz {

std::vector<SoundDevice> enumerateSoundDevices() {
    std::vector<SoundDevice> devices;
    const int count = Pa_GetDeviceCount();
    int inputs = 0;
    int outputs = 0;
    for (int i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (!info) continue;
        SoundDevice device;
        device.portAudioIndex = i;
        device.name = info->name ? info->name : "";
        device.inputChannels = info->maxInputChannels;
        device.outputChannels = info->maxOutputChannels;
        if (device.inputChannels > 0) device.inputId = inputs++;
        if (device.outputChannels > 0) device.outputId = outputs++;
        device.defaultSampleRate = info->defaultSampleRate;
        devices.push_back(device);
    }
    return devices;
}

}  // namespace vz
