// Recordings are copied on hand-over; those above the decoder's highest rate
// are reduced by a whole factor, and every sample handed over counts towards
// the progress, the last short group included.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "RecordingJob.h"

namespace {

struct ReduceCase {
    const char* what;
    std::vector<std::int16_t> handed;
    std::int64_t rate;
    std::vector<std::int16_t> decoded;
    double decodedRate;
};

TEST(RecordingJob, ReducesByAWholeFactorAndCountsEverySampleHandedOver) {
    const ReduceCase cases[] = {
        {"at the decoder's rate", {1, 2, 3}, 12000, {1, 2, 3}, 12000.0},
        {"at its highest rate", {1, 2, 3}, 48000, {1, 2, 3}, 48000.0},
        {"halved", {10, 20, 30, 50}, 96000, {15, 40}, 48000.0},
        {"last group short", {10, 20, 30, 50, 70}, 96000, {15, 40, 70}, 48000.0},
        {"just above the highest rate", {2, 4}, 48001, {3}, 24000.5},
        {"fewer samples than one group", {8, 4, 6}, 192000, {6}, 48000.0},
        {"the highest rate a call can name", {100, -100, 300}, std::numeric_limits<std::int64_t>::max(), {100}, -1.0},
        {"nothing", {}, 96000, {}, 48000.0},
    };
    for (const auto& c : cases) {
        const auto job = vz::copyRecording(c.handed.data(), c.handed.size(), c.rate, 1700000000);
        ASSERT_TRUE(job) << c.what;
        EXPECT_EQ(job->samples, c.decoded) << c.what;
        if (c.decodedRate > 0) {
            EXPECT_DOUBLE_EQ(job->sampleRate, c.decodedRate) << c.what;
        } else {  // reduced to the highest rate or just below
            EXPECT_GT(job->sampleRate, 0.99 * vz::kMaxDecoderRate) << c.what;
            EXPECT_LE(job->sampleRate, vz::kMaxDecoderRate) << c.what;
        }
        EXPECT_EQ(job->handedOverRate, c.rate) << c.what;
        EXPECT_EQ(job->handedOverPosition(job->samples.size()), c.handed.size()) << c.what << ": played out";
    }
}

}  // namespace
