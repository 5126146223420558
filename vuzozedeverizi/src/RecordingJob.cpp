#include "RecordingJob.h"

#include <cmath>
#include <new>

namespace vz {

std::unique_ptr<RecordingJob> copyRecording(const std::int16_t* samples, std::size_t count, double sampleRate,
                                            std::int64_t startTime) {
    std::unique_ptr<RecordingJob> job(new (std::nothrow) RecordingJob);
    if (!job) return nullptr;
    job->step = static_cast<std::size_t>(std::ceil(sampleRate / kMaxDecoderRate));
    job->sampleRate = sampleRate / static_cast<double>(job->step);
    job->handedOver = count;
    job->startTime = startTime;
    try {
        if (job->step == 1) {
            job->samples.assign(samples, samples + count);
            return job;
        }
        job->samples.resize(count / job->step);
        for (std::size_t i = 0; i < job->samples.size(); ++i) {
            long sum = 0;
            for (std::size_t k = 0; k < job->step; ++k) sum += samples[i * job->step + k];
            job->samples[i] = static_cast<std::int16_t>(sum / static_cast<long>(job->step));
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return job;
}

}  // namespace vz
