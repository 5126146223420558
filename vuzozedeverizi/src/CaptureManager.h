#pragma once

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CaptureStream.h"
#include "PortAudioCapture.h"
#include "PulseCapture.h"
#include "SoundDevice.h"
#include "SoundSystemMessages.h"
#include "vuzozedeverizi.h"

namespace vz {

class DecoderSlot;
class DiagnosticLog;

// Live sound capture over two back ends, PortAudio (ALSA, JACK) and the
// sound server (PulseAudio or PipeWire), with one device list of both. One
// input stream per device, shared by every decoder that listens to it, each
// taking its own channel. The audio callbacks only copy samples into the
// decoders' rings.
class CaptureManager {
public:
    CaptureManager(DiagnosticLog& log, std::array<DecoderSlot*, VZ_MAX_DECODERS> slots);
    ~CaptureManager();  // closes every stream, then the back ends
    CaptureManager(const CaptureManager&) = delete;
    CaptureManager& operator=(const CaptureManager&) = delete;

    // Enumerates the devices again (kept as they are while a stream is open);
    // returns their number.
    int buildDeviceList();
    bool device(int index, SoundDevice& out);

    // Feeds the decoder from channel 0/1 of the inputDevice-th device with inputs.
    bool start(int inputDevice, int decoder, int channel);
    void stop(int decoder);
    // Stops the decoders from count up and refuses to start them from now on.
    void limitDecoders(int count);
    // Reports streams that ended or stopped delivering audio, once per event.
    void checkStreams();

private:
    int buildDeviceListLocked();
    void stopLocked(int decoder);
    CaptureStream* openStream(const SoundDevice& device);

    std::mutex mutex_;
    DiagnosticLog& log_;
    const std::array<DecoderSlot*, VZ_MAX_DECODERS> slots_;
    SoundSystemMessages messages_;
    PortAudioCapture portAudio_;
    PulseCapture pulse_;
    bool listed_ = false;
    std::vector<SoundDevice> devices_;
    std::map<std::string, std::unique_ptr<CaptureStream>> streams_;  // by device key
    std::array<std::string, VZ_MAX_DECODERS> feeding_;               // device key per decoder, empty none
    int decoderLimit_ = VZ_MAX_DECODERS;
};

}  // namespace vz
