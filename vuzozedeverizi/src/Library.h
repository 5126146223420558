#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CaptureManager.h"
#include "DecoderSlot.h"
#include "DecoderWorker.h"
#include "DiagnosticLog.h"
#include "SharedTuning.h"
#include "vuzozedeverizi.h"

namespace vz {

// Everything the library holds between calls: created by the first call,
// destroyed by QuitSitorBStuff. Until the worker threads start, all
// VZ_MAX_DECODERS decoder numbers are accepted; afterwards only 0 .. n-1.
class Library {
public:
    Library();
    ~Library();  // stops capture, then joins the workers
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    DiagnosticLog& log() { return *log_; }
    SharedTuning& tuning() { return tuning_; }
    CaptureManager& capture() { return *capture_; }
    DecoderSlot& slot(std::int64_t decoder) { return *slots_[static_cast<std::size_t>(decoder)]; }

    // Logs and returns false for a decoder number outside 0 .. n-1.
    bool acceptDecoder(std::int64_t decoder, const char* function);
    // Logs why a call was refused; returns the refusal result (-1).
    std::int64_t refuse(const char* function, const std::string& why);

    // Starts one worker per decoder (false, and a log line, for a bad n);
    // a second call changes nothing.
    bool startWorkers(std::int64_t count);
    void wake(std::int64_t decoder);

private:
    const std::shared_ptr<DiagnosticLog> log_;  // shared with capture threads that may outlive a quit
    SharedTuning tuning_;
    std::array<std::unique_ptr<DecoderSlot>, VZ_MAX_DECODERS> slots_;
    std::unique_ptr<CaptureManager> capture_;
    std::atomic<int> decoderCount_{VZ_MAX_DECODERS};
    std::mutex workersMutex_;
    std::vector<std::unique_ptr<DecoderWorker>> workers_;
};

}  // namespace vz
