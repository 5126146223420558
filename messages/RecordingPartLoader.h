#pragma once

#include "messages/RecordingParts.h"
#include "messages/RecordingReader.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace messages {

// Checks, reads and converts one recording part at a time on a thread of its
// own and hands it over to the signal library from there, so that the
// window's thread never waits on a file or on the library's copy of an hour
// of audio. The file is opened and checked once per part at most: a part
// that begins where the last one ended continues the same read. A part from
// any frame but the first continues the last job's file, which must still be
// the file that was opened, unchanged, with its last read ended at that
// frame; otherwise the job ends with the error "changed while it was read".
class RecordingPartLoader {
public:
    struct Request {
        QString path;
        std::uint64_t first = 0;          // frame
        std::uint64_t frames = 0;         // at most this many; 0: the whole part
        int channel = 0;                  // 0 left, 1 right
        std::uint64_t baseUnixSeconds = 0;  // when the recording began
    };
    // What the check of the file found: its shape and the part that begins at
    // the request's frame, or why it cannot be decoded.
    struct Checked {
        std::uint64_t job = 0;
        RecordingCheck check;
        RecordingPart part;  // no frames when nothing is left at the request's frame
    };
    struct Result {
        std::uint64_t job = 0;
        QString error;               // the part could not be read ("aborted" when cancelled)
        std::int64_t handOver = -1;  // what the hand-over returned, when it ran
        bool endedEarly = false;     // the file ended within the part: what it held was handed over
    };
    // Runs on the loader's thread with the converted samples, their rate and
    // the Unix time of the part's first sample.
    using HandOver = std::function<std::int64_t(const std::vector<std::int16_t>& samples, std::int64_t sampleRate,
                                                std::uint64_t startUnixSeconds)>;
    // Runs on the loader's thread once the file has been checked, before it is read.
    using CheckDone = std::function<void(const Checked&)>;
    // Runs on the loader's thread once a job is over, whatever its end.
    using Finished = std::function<void(const Result&)>;

    explicit RecordingPartLoader(Finished finished, CheckDone checked = {});
    ~RecordingPartLoader();  // cancels the job under way and waits for it
    RecordingPartLoader(const RecordingPartLoader&) = delete;
    RecordingPartLoader& operator=(const RecordingPartLoader&) = delete;

    // Starts a job after the previous one has ended; returns its number.
    std::uint64_t start(Request request, HandOver handOver);
    // Once this returns, the job under way hands nothing over; if its hand-over
    // is running, this waits for it to return.
    void cancel();

private:
    void run(std::uint64_t job, const Request& request, const HandOver& handOver);

    Finished finished_;
    CheckDone checked_;
    std::atomic<bool> cancelled_{false};
    std::mutex handOverMutex_;
    std::uint64_t jobs_ = 0;
    std::unique_ptr<OpenRecording> open_;  // the file of the last part, touched only by the jobs
    std::thread thread_;
};

}  // namespace messages
