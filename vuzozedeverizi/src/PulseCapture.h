#pragma once

#include <memory>
#include <vector>

#include "CaptureStream.h"
#include "SoundDevice.h"

struct pa_context;
struct pa_threaded_mainloop;

namespace vz {

class DiagnosticLog;

// The sound-server back end (PulseAudio, or PipeWire speaking its protocol):
// every source by its description, the monitors of the sinks included. Its
// audio arrives on libpulse's own thread. Not thread-safe: CaptureManager
// makes every call of it, the closing of its streams included, on one
// thread. No call waits on the server for longer than a few seconds.
class PulseCapture {
public:
    explicit PulseCapture(DiagnosticLog& log) : log_(log) {}
    ~PulseCapture();  // every stream of it must be closed before
    PulseCapture(const PulseCapture&) = delete;
    PulseCapture& operator=(const PulseCapture&) = delete;

    // The server's sources, then its sinks (as outputs); none when no server
    // answers (a server is never started for this). A connection that broke
    // is made again.
    std::vector<SoundDevice> enumerate();
    // Opens a record stream of the source; null on failure, with a log line
    // unless quiet (a retry that is expected to fail until the source is back).
    std::unique_ptr<CaptureStream> open(const SoundDevice& device, double preferredRate, bool quiet = false);

private:
    bool connect(bool quiet = false);
    void dropContext();

    DiagnosticLog& log_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

}  // namespace vz
