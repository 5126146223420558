#pragma once

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "SoundDevice.h"
#include "vuzozedeverizi.h"

namespace vz {

class DecoderSlot;
class DiagnosticLog;
struct CaptureStream;

// Live sound capture with PortAudio: one input stream per device, shared by
// every decoder that listens to it, each taking its own channel. The audio
// callback only copies samples into the decoders' rings.
class CaptureManager {
public:
    CaptureManager(DiagnosticLog& log, std::array<DecoderSlot*, VZ_MAX_DECODERS> slots);
    ~CaptureManager();  // closes every stream and releases PortAudio
    CaptureManager(const CaptureManager&) = delete;
    CaptureManager& operator=(const CaptureManager&) = delete;

    // Enumerates the devices again (kept as they are while a stream is open);
    // returns their number, or -1 when PortAudio cannot start.
    int buildDeviceList();
    bool device(int index, SoundDevice& out);

    // Feeds the decoder from channel 0/1 of the inputDevice-th device with inputs.
    bool start(int inputDevice, int decoder, int channel);
    void stop(int decoder);
    // Stops the decoders from count up and refuses to start them from now on.
    void limitDecoders(int count);
    // Reports streams that ended or stopped delivering audio.
    void checkStreams();

private:
    bool ensurePortAudio();
    int buildDeviceListLocked();
    void stopLocked(int decoder);
    CaptureStream* openStream(const SoundDevice& device);
    void closeStream(int portAudioIndex);

    std::mutex mutex_;
    DiagnosticLog& log_;
    const std::array<DecoderSlot*, VZ_MAX_DECODERS> slots_;
    bool portAudioUp_ = false;
    bool listed_ = false;
    std::vector<SoundDevice> devices_;
    std::map<int, std::unique_ptr<CaptureStream>> streams_;  // by PortAudio index
    std::array<int, VZ_MAX_DECODERS> feeding_;               // PortAudio index per decoder, -1 none
    int decoderLimit_ = VZ_MAX_DECODERS;
};

}  // namespace vz
