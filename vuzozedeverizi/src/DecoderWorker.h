#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "Decoder.h"

namespace vz {

class DecoderSlot;
class DiagnosticLog;
class SharedTuning;
struct RecordingJob;

// The thread that runs one decoder: it decodes the live samples the audio
// callback left in the slot's ring, and plays a handed-over recording as fast
// as it can on a decoder of its own, the live input decoded beside it.
class DecoderWorker {
public:
    DecoderWorker(int number, DecoderSlot& slot, const SharedTuning& tuning, DiagnosticLog& log);
    ~DecoderWorker();  // stops and joins
    DecoderWorker(const DecoderWorker&) = delete;
    DecoderWorker& operator=(const DecoderWorker&) = delete;

    // Wakes the thread at once, e.g. for a new recording.
    void wake();

private:
    void run();
    // Takes a change of tuning, and the AFC offset for the decoder whose
    // tones are shown: the recording's while one plays.
    void applySettings(sitorb::Decoder* recording = nullptr);
    bool decodeLive();
    // Decodes what the ring holds of the live input; the samples decoded, their peak in peak.
    std::size_t decodeLiveSamples(int& peak);
    // Live input beside a recording: its text goes on, its status waits.
    bool decodeLiveBeside();
    void playRecording(RecordingJob& job, std::uint64_t generation);
    void discardLive();
    void noteLock(bool locked);  // logs a change of the lock shown
    void waitIdle();
    bool stopping();

    const int number_;
    DecoderSlot& slot_;
    const SharedTuning& tuning_;
    DiagnosticLog& log_;
    sitorb::Decoder decoder_;
    std::uint64_t tuningGeneration_ = 0;
    std::uint64_t inputGeneration_ = 0;
    double afcOffset_ = 0.0;           // the live decoder's
    double recordingAfcOffset_ = 0.0;  // the playing recording's
    bool locked_ = false;
    int idlePasses_ = 0;
    std::vector<std::int16_t> buffer_;

    std::mutex wakeMutex_;
    std::condition_variable wakeCondition_;
    bool stop_ = false;
    bool woken_ = false;
    std::thread thread_;
};

}  // namespace vz
