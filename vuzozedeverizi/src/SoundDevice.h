#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vz {

// One sound device as PortAudio lists it. inputId is the device's position
// among the devices with inputs (the device number of StartSitorBSoundInput),
// outputId the same among devices with outputs; -1 when it has none.
struct SoundDevice {
    int portAudioIndex = 0;
    std::string name;
    int inputChannels = 0;
    int outputChannels = 0;
    int inputId = -1;
    int outputId = -1;
    double defaultSampleRate = 0;
};

// Lists PortAudio's devices in its order; PortAudio must be initialised.
std::vector<SoundDevice> enumerateSoundDevices();

}  // namespace vz
