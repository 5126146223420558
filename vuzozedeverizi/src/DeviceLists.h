#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "SoundDevice.h"
#include "vuzozedeverizi.h"

namespace vz {

// The devices of both sound back ends as their threads last listed them,
// and whether the sound server answers. Shared with those threads' jobs,
// which may outlive the capture manager (see PortAudioCapture).
class DeviceLists {
public:
    enum class Server : std::uint8_t { Unknown = VZ_SERVER_UNKNOWN, Answers = VZ_SERVER_ANSWERS, None = VZ_SERVER_NONE };

    void setPortAudio(std::vector<SoundDevice> devices);
    void setServer(Server state, std::vector<SoundDevice> devices);

    struct Listed {
        bool portAudio = false;
        bool server = false;
    };
    // Waits until both back ends have listed their devices, or until the deadline.
    Listed waitForBoth(std::chrono::steady_clock::time_point deadline);

    // Both lists merged, PortAudio's first, then the devices of `kept` that
    // neither lists (those still in use), with their ids numbered anew.
    std::vector<SoundDevice> merged(const std::vector<SoundDevice>& kept) const;
    // Counts the changes of either list and of the server's state.
    std::uint32_t changes() const;
    Server server() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable listed_;
    std::optional<std::vector<SoundDevice>> portAudio_;
    std::optional<std::vector<SoundDevice>> server_;
    Server serverState_ = Server::Unknown;
    std::uint32_t changes_ = 0;
};

}  // namespace vz
