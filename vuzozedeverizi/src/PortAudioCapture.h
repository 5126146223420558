#pragma once

#include <memory>
#include <vector>

#include "CaptureStream.h"
#include "SoundDevice.h"

namespace vz {

class DiagnosticLog;

// The PortAudio back end: the ALSA and JACK devices (and those of other
// systems PortAudio serves). Not thread-safe: CaptureManager makes every call of it, the closing of
// its streams included, on one thread.
//
// PortAudio's start can wait without limit (ALSA's pulse plugin waits for a
// stalled sound server), so its thread may outlive the library's quit; it
// keeps this object and the log alive, and every PortAudio call of the
// process takes one lock, so that a later instance waits for it instead of
// running PortAudio twice at once.
class PortAudioCapture {
public:
    explicit PortAudioCapture(std::shared_ptr<DiagnosticLog> log) : log_(std::move(log)) {}
    ~PortAudioCapture();  // every stream of it must be closed before
    PortAudioCapture(const PortAudioCapture&) = delete;
    PortAudioCapture& operator=(const PortAudioCapture&) = delete;

    // Restarts PortAudio, which learns of new devices only then, and lists
    // them; an empty list, with a log line, when PortAudio cannot start.
    // While one of its streams is open, the last list again.
    std::vector<SoundDevice> enumerate();
    // Opens and starts an input of the device; null, with a log line, on failure.
    std::unique_ptr<CaptureStream> open(const SoundDevice& device, double preferredRate);

private:
    bool ensureStarted();

    const std::shared_ptr<DiagnosticLog> log_;
    bool started_ = false;
    int openStreams_ = 0;
    std::vector<SoundDevice> listed_;
};

}  // namespace vz
