#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CaptureStream.h"
#include "DeviceLists.h"
#include "PortAudioCapture.h"
#include "PulseCapture.h"
#include "ServerCallThread.h"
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
//
// Each back end is called on a thread of its own, and no caller waits for it
// longer than a limit: a stalled sound server holds neither the caller nor,
// as the manager's mutex is never held across such a wait, the other calls.
// An input whose server source went away, or that could not be started, is
// opened again, quietly and now and then, until the source is back. The
// server's thread follows the server meanwhile, so that its sources are
// listed from the moment it starts or comes back.
class CaptureManager {
public:
    static constexpr auto kCallLimit = std::chrono::milliseconds(1000);
    static constexpr auto kServerStartLimit = std::chrono::milliseconds(300);
    static constexpr auto kListingLimit = std::chrono::milliseconds(2500);
    static constexpr auto kReopenInterval = std::chrono::seconds(3);
    static constexpr auto kFollowInterval = std::chrono::seconds(1);

    CaptureManager(std::shared_ptr<DiagnosticLog> log, std::array<DecoderSlot*, VZ_MAX_DECODERS> slots);
    ~CaptureManager();  // closes every stream, then the back ends
    CaptureManager(const CaptureManager&) = delete;
    CaptureManager& operator=(const CaptureManager&) = delete;

    // Makes the devices as last listed the list that device() and start()
    // use; returns their number. The first call lists both back ends, and a
    // back end that has not listed its devices within kListingLimit is left
    // out, with a diagnostic line; later calls return at once and have
    // PortAudio list its devices again meanwhile.
    int buildDeviceList();
    bool device(int index, SoundDevice& out);
    // Changes whenever a back end's list, or the server's state, changes.
    std::uint32_t deviceListChanges() const { return lists_->changes(); }
    DeviceLists::Server serverState() const { return lists_->server(); }

    // Feeds the decoder from channel 0/1 of the inputDevice-th device with inputs.
    bool start(int inputDevice, int decoder, int channel);
    void stop(int decoder);
    // Stops the decoders from count up and refuses to start them from now on.
    void limitDecoders(int count);
    // Reports what the streams did (ended, fell silent, came back, lost
    // audio), once per event, and opens stopped inputs again.
    void checkStreams();

private:
    using Stream = std::shared_ptr<CaptureStream>;
    struct OpenInput {
        SoundDevice device;
        Stream stream;
        std::chrono::steady_clock::time_point nextReopen{};
        bool reopening = false;
    };

    ServerCallThread& threadOf(const SoundDevice& device);
    void listFirst();
    void listPortAudio();
    void followServer();
    std::vector<SoundDevice> devicesInUseLocked() const;
    Stream openStream(const SoundDevice& device);
    void reopen(const std::string& key, const SoundDevice& device);
    void release(const SoundDevice& device, Stream stream);
    bool refusedByLimitLocked(int decoder);
    void stopLocked(int decoder);
    void connectLocked(int decoder, const OpenInput& input, bool newInput);
    void replaceStreamLocked(OpenInput& input, Stream stream);
    void publishStatesLocked();

    std::mutex mutex_;
    DiagnosticLog& log_;
    const std::array<DecoderSlot*, VZ_MAX_DECODERS> slots_;
    SoundSystemMessages messages_;
    const std::shared_ptr<PortAudioCapture> portAudio_;  // shared with its thread's jobs
    PulseCapture pulse_;
    const std::shared_ptr<DeviceLists> lists_ = std::make_shared<DeviceLists>();  // shared with the back ends' jobs
    std::once_flag firstListing_;
    std::atomic<bool> closing_{false};
    bool listed_ = false;
    std::vector<SoundDevice> devices_;  // as the last buildDeviceList() made it
    std::map<std::string, OpenInput> inputs_;                    // by device key
    std::array<std::string, VZ_MAX_DECODERS> feeding_;           // device key per decoder, empty none
    std::array<int, VZ_MAX_DECODERS> channel_{};                 // the channel each decoder asked for
    std::array<std::uint64_t, VZ_MAX_DECODERS> startRequests_{}; // tells a start that was overtaken
    int decoderLimit_ = VZ_MAX_DECODERS;
    // Last: ended first, while everything their jobs use is still there.
    // PortAudio's thread may be held for good in its start (see
    // PortAudioCapture), so it is waited for only a while.
    ServerCallThread portAudioThread_{std::chrono::seconds(2)};
    ServerCallThread pulseThread_;
};

}  // namespace vz
