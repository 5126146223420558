#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CaptureStream.h"
#include "SoundDevice.h"

#include <pulse/def.h>

struct pa_context;
struct pa_threaded_mainloop;

namespace vz {

class DiagnosticLog;

// The sound-server back end (PulseAudio, or PipeWire speaking its protocol):
// every source by its description, the monitors of the sinks included. Its
// audio arrives on libpulse's own thread. Not thread-safe: CaptureManager
// makes every call of it, the closing of its streams included, on one
// thread. No call waits on the server for longer than a few seconds, and
// none once interrupt() was called.
class PulseCapture {
public:
    explicit PulseCapture(DiagnosticLog& log) : log_(log) {}
    ~PulseCapture();  // every stream of it must be closed before
    PulseCapture(const PulseCapture&) = delete;
    PulseCapture& operator=(const PulseCapture&) = delete;

    // The server's sources, then its sinks (as outputs); none when no server
    // answers (a server is never started for this).
    struct Listing {
        bool answers = false;
        std::vector<SoundDevice> devices;
        std::string why;  // why none answers
    };
    // Follows the server: connects when not connected (a connection that
    // broke is made again) and lists the devices when the connection is new
    // or the server told of a change of its sources or sinks. Returns the new
    // listing, or nothing when nothing changed or a server that was listed
    // before is too slow to list now.
    std::optional<Listing> follow();
    // Opens a record stream of the source; null on failure, with a log line
    // unless quiet (a retry that is expected to fail until the source is back).
    std::unique_ptr<CaptureStream> open(const SoundDevice& device, double preferredRate, bool quiet = false);
    // From any thread: ends every wait for the server at once and makes the
    // calls from now on fail, so that a closing library is not held up by a
    // stalled server.
    void interrupt();

private:
    // False, with the reason, when no server answers.
    bool connect(std::string& why);
    void dropContext();
    static void serverChanged(pa_context*, pa_subscription_event_type_t, std::uint32_t, void* self);

    DiagnosticLog& log_;
    std::mutex loopMutex_;  // the main loop is made on the calls' thread and woken from others
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    std::atomic<bool> changed_{false};  // set on libpulse's thread
    std::atomic<bool> interrupted_{false};
    std::optional<bool> answered_;      // at the last follow()
};

}  // namespace vz
