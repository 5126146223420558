#include "RecordingJob.h"

#include <algorithm>
#include <new>

namespace vz {

std::unique_ptr<RecordingJob> copyRecording(const std::int16_t* samples, std::size_t count, std::int64_t sampleRate,
                                            std::int64_t startTime) {
    std::unique_ptr<RecordingJob> job(new (std::nothrow) RecordingJob);
    if (!job) return nullptr;
    constexpr auto kMaxRate = static_cast<std::int64_t>(kMaxDecoderRate);
    job->step = static_cast<std::size_t>((sampleRate - 1) / kMaxRate + 1);  // rounded up, without overflow
    job->sampleRate = static_cast<double>(sampleRate) / static_cast<double>(job->step);
    job->handedOver = count;
    job->handedOverRate = sampleRate;
    job->startTime = startTime;
    try {
        if (job->step == 1) {
            job->samples.assign(samples, samples + count);
            return job;
        }
        job->samples.resize(count / job->step + (count % job->step != 0 ? 1 : 0));
        for (std::size_t i = 0; i < job->samples.size(); ++i) {
            const std::size_t first = i * job->step;
            const std::size_t group = std::min(job->step, count - first);
            long sum = 0;
            for (std::size_t k = 0; k < group; ++k) sum += samples[first + k];
            job->samples[i] = static_cast<std::int16_t>(sum / static_cast<long>(group));
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return job;
}

}  // namespace vz
