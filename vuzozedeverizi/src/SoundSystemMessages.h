#pragma once

namespace vz {

class DiagnosticLog;

// ALSA and JACK print their messages on stderr, 80 to 100 lines of them each
// time PortAudio probes the devices. While an instance lives, their messages
// go to its diagnostic log instead, one line each; real errors are kept there.
// It must outlive PortAudio's use (CaptureManager declares it first).
class SoundSystemMessages {
public:
    explicit SoundSystemMessages(DiagnosticLog& log);
    ~SoundSystemMessages();
    SoundSystemMessages(const SoundSystemMessages&) = delete;
    SoundSystemMessages& operator=(const SoundSystemMessages&) = delete;
};

}  // namespace vz
