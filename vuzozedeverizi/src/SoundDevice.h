#pragma once

#include <string>
#include <vector>

namespace vz {

enum class SoundBackend { PortAudio, Pulse };

// One sound device of either back end. PortAudio devices are known by their
// PortAudio index, sound-server sources by their source name; the name shown
// is PortAudio's device name or the source's description. inputId is the
// device's position among the devices with inputs (the device number of
// StartSitorBSoundInput), outputId the same among devices with outputs; -1
// when it has none.
struct SoundDevice {
    SoundBackend backend = SoundBackend::PortAudio;
    int portAudioIndex = -1;
    std::string sourceName;
    std::string name;
    int inputChannels = 0;
    int outputChannels = 0;
    int inputId = -1;
    int outputId = -1;
    double defaultSampleRate = 0;

    // Tells devices apart across both back ends: one open stream per key.
    std::string key() const;
};

// Both back ends' devices in one list, PortAudio's first, with their input
// and output ids numbered across the whole list.
std::vector<SoundDevice> mergeSoundDevices(std::vector<SoundDevice> portAudio, const std::vector<SoundDevice>& server);

}  // namespace vz
