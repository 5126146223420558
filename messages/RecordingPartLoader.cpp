#include "messages/RecordingPartLoader.h"

#include "messages/RecordingReader.h"

namespace messages {

RecordingPartLoader::RecordingPartLoader(Finished finished) : finished_(std::move(finished)) {}

RecordingPartLoader::~RecordingPartLoader() {
    cancel();
    if (thread_.joinable())
        thread_.join();
}

std::uint64_t RecordingPartLoader::start(Request request, HandOver handOver) {
    if (thread_.joinable())
        thread_.join();
    cancelled_ = false;
    const std::uint64_t job = ++jobs_;
    thread_ = std::thread([this, job, request = std::move(request), handOver = std::move(handOver)] {
        run(job, request, handOver);
    });
    return job;
}

void RecordingPartLoader::cancel() {
    const std::lock_guard lock(handOverMutex_);
    cancelled_ = true;
}

void RecordingPartLoader::run(std::uint64_t job, const Request& request, const HandOver& handOver) {
    Result result;
    result.job = job;
    {
        PartSamples part = readRecordingPart(request.path, request.first, request.frames, request.channel, cancelled_);
        result.error = part.error;
        if (result.error.isEmpty()) {
            const std::lock_guard lock(handOverMutex_);
            if (cancelled_)
                result.error = QStringLiteral("aborted");
            else
                result.handOver = handOver(part.samples, part.sampleRate);
        }
    }  // the part's samples are freed before the window hears of the end
    finished_(result);
}

}  // namespace messages
