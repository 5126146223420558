#include "RecordingJob.h"

#include "RateReducer.h"

#include <new>

namespace vz {

std::unique_ptr<RecordingJob> copyRecording(const std::int16_t* samples, std::size_t count, std::int64_t sampleRate,
                                            std::int64_t startTime) {
    std::unique_ptr<RecordingJob> job(new (std::nothrow) RecordingJob);
    if (!job) return nullptr;
    const std::uint64_t step = sitorb::RateReducer::stepFor(static_cast<double>(sampleRate), kMaxDecoderRate);
    job->step = static_cast<std::size_t>(step);
    job->sampleRate = static_cast<double>(sampleRate) / static_cast<double>(step);
    job->handedOver = count;
    job->handedOverRate = sampleRate;
    job->startTime = startTime;
    try {
        if (step == 1) {
            job->samples.assign(samples, samples + count);
            return job;
        }
        job->samples.reserve(count / job->step + 1);
        sitorb::RateReducer reducer(step);
        for (std::size_t i = 0; i < count; ++i) reducer.push(samples[i], job->samples);
        reducer.finish(job->samples);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return job;
}

}  // namespace vz
