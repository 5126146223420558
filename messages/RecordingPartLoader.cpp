#include "messages/RecordingPartLoader.h"

#include <algorithm>

namespace messages {

RecordingPartLoader::RecordingPartLoader(Finished finished, CheckDone checked)
    : finished_(std::move(finished)), checked_(std::move(checked)) {}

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
        Checked checked{job, {}, {}};
        if (open_ && open_->continues(request.path, request.first)) {
            checked.check = open_->check();
        } else if (request.first > 0) {  // cut, rewritten or replaced since its last part was read
            open_.reset();
            checked.check.reason = QStringLiteral("changed while it was read");
        } else {
            open_ = std::make_unique<OpenRecording>(request.path);
            checked.check = open_->check();
        }
        if (checked.check.info)
            checked.part = recordingPartAt(*checked.check.info, request.first);
        if (checked_)
            checked_(checked);

        if (!checked.check.info) {
            result.error = checked.check.reason;
        } else {
            const std::uint64_t frames =
                request.frames == 0 ? checked.part.frames : std::min(request.frames, checked.part.frames);
            PartSamples part = open_->read(request.first, frames, request.channel, cancelled_);
            result.error = part.error;
            result.endedEarly = part.endedEarly;
            if (result.error.isEmpty()) {
                const std::lock_guard lock(handOverMutex_);
                if (cancelled_)
                    result.error = QStringLiteral("aborted");
                else
                    result.handOver = handOver(part.samples, part.sampleRate,
                                               partStartTime(*checked.check.info, checked.part, request.baseUnixSeconds));
            }
        }
        if (!result.error.isEmpty() || result.endedEarly || checked.part.isLast())
            open_.reset();  // no part of it follows
    }  // the part's samples are freed before the window hears of the end
    finished_(result);
}

}  // namespace messages
