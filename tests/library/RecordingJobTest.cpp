// Recordings are copied on hand-over; those above the decoder's highest rate
// are reduced by a whole factor behind an anti-alias filter, and every sample
// handed over counts towards the progress, the last short group included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "RecordingJob.h"

namespace {

struct ReduceCase {
    const char* what;
    std::vector<std::int16_t> handed;
    std::int64_t rate;
    std::size_t decoded;  // samples after reduction
    double decodedRate;
};

TEST(RecordingJob, ReducesByAWholeFactorAndCountsEverySampleHandedOver) {
    const ReduceCase cases[] = {
        {"at the decoder's rate", {1, 2, 3}, 12000, 3, 12000.0},
        {"at its highest rate", {1, 2, 3}, 48000, 3, 48000.0},
        {"halved", {10, 20, 30, 50}, 96000, 2, 48000.0},
        {"last group short", {10, 20, 30, 50, 70}, 96000, 3, 48000.0},
        {"just above the highest rate", {2, 4}, 48001, 1, 24000.5},
        {"fewer samples than one group", {8, 4, 6}, 192000, 1, 48000.0},
        {"the highest rate a call can name", {100, -100, 300}, std::numeric_limits<std::int64_t>::max(), 1, -1.0},
        {"nothing", {}, 96000, 0, 48000.0},
    };
    for (const auto& c : cases) {
        const auto job = vz::copyRecording(c.handed.data(), c.handed.size(), c.rate, 1700000000);
        ASSERT_TRUE(job) << c.what;
        EXPECT_EQ(job->samples.size(), c.decoded) << c.what;
        if (c.decoded == c.handed.size()) {
            EXPECT_EQ(job->samples, c.handed) << c.what << ": copied as handed over";
        }
        if (c.decodedRate > 0) {
            EXPECT_DOUBLE_EQ(job->sampleRate, c.decodedRate) << c.what;
        } else {  // reduced to the highest rate or far below: a usable rate all the same
            EXPECT_GT(job->sampleRate, 0.0) << c.what;
            EXPECT_LE(job->sampleRate, vz::kMaxDecoderRate) << c.what;
        }
        EXPECT_EQ(job->handedOverRate, c.rate) << c.what;
        EXPECT_EQ(job->handedOverPosition(job->samples.size()), c.handed.size()) << c.what << ": played out";
    }
}

// A strong tone that would fold onto the band at 48 kHz is filtered out
// before the rate is halved; a tone in the band passes.
TEST(RecordingJob, ReductionKeepsTheBandAndDropsWhatWouldFoldOntoIt) {
    constexpr double kRate = 96000.0, kPi = 3.14159265358979323846;
    std::vector<std::int16_t> handed(9600);
    for (std::size_t i = 0; i < handed.size(); ++i)
        handed[i] = static_cast<std::int16_t>(std::lround(8000.0 * std::cos(2.0 * kPi * 1500.0 * i / kRate) +
                                                          16000.0 * std::cos(2.0 * kPi * 48700.0 * i / kRate)));
    const auto job = vz::copyRecording(handed.data(), handed.size(), 96000, 1700000000);
    ASSERT_TRUE(job);
    ASSERT_EQ(job->samples.size(), handed.size() / 2);
    for (std::size_t k = 100; k + 100 < job->samples.size(); ++k)
        ASSERT_NEAR(job->samples[k], 8000.0 * std::cos(2.0 * kPi * 1500.0 * k / 48000.0), 40.0) << k;
}

}  // namespace
