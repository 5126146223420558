// When live input stops arriving (a device unplugged, a sound server gone),
// the decoder's lock ends with it instead of showing its last status for good.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "DecoderSlot.h"
#include "DecoderWorker.h"
#include "DiagnosticLog.h"
#include "SharedTuning.h"
#include "SitorBModulator.h"

namespace {

constexpr double kRate = 12000.0;

template <typename Condition>
bool waitUntil(Condition condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(LiveInput, TheLockEndsWhenTheInputStopsMidMessage) {
    vz::DiagnosticLog log(100000);
    vz::DecoderSlot slot;
    vz::SharedTuning tuning;
    sitorb::Tuning centred;
    centred.centreHz = 2000.0;
    tuning.set(centred);
    slot.liveRate.store(kRate);

    sitorb::test::SignalOptions options;
    options.sampleRate = kRate;
    options.centreHz = centred.centreHz;
    const std::string text = sitorb::test::messageText("SA01", "THE INPUT STOPS BEFORE THIS MESSAGE ENDS AND THE LOCK GOES WITH IT");
    const auto samples = sitorb::test::modulate(sitorb::test::transmissionWords(text, 4.0, 2.0), options);

    vz::DecoderWorker worker(0, slot, tuning, log);
    std::size_t fed = 0;
    // Fed until the decoder locks, well before the message ends; then nothing
    // more arrives. Each block waits for the decoder to take the one before,
    // however slowly it runs (under a sanitizer), so that the lock is seen
    // with the samples that brought it.
    while (!slot.snapshot().status.locked && fed < samples.size()) {
        const std::size_t n = std::min<std::size_t>(1024, samples.size() - fed);
        fed += slot.ring.pushStrided(samples.data() + fed, n, 1);
        worker.wake();
        ASSERT_TRUE(waitUntil([&] { return slot.ring.size() == 0; }, std::chrono::seconds(30)));
    }
    ASSERT_TRUE(slot.snapshot().status.locked) << "the message locked the decoder";
    ASSERT_LT(fed, samples.size() * 3 / 4) << "locked before the message ended";

    EXPECT_TRUE(waitUntil([&] { return !slot.snapshot().status.locked; }, std::chrono::seconds(10)));
    const sitorb::LockStatus status = slot.snapshot().status;
    EXPECT_FALSE(status.good);
    EXPECT_FALSE(status.bad);
    EXPECT_FALSE(status.phase);
    EXPECT_EQ(slot.level.load(), 0);
}

// A decoder switched to another input drops what its ring still holds of
// the input before, which came at another rate.
TEST(LiveInput, ASwitchDropsTheSamplesOfThePreviousInput) {
    vz::DiagnosticLog log(100000);
    vz::DecoderSlot slot;
    vz::SharedTuning tuning;
    const std::vector<std::int16_t> loud(8192, 20000), quiet(1024, 100);
    ASSERT_EQ(slot.ring.pushStrided(loud.data(), loud.size(), 1), loud.size());
    // The switch, as the capture side makes it: new generation, then the new rate.
    slot.inputGeneration.fetch_add(1);
    slot.liveRate.store(kRate);

    vz::DecoderWorker worker(0, slot, tuning, log);
    EXPECT_TRUE(waitUntil(
        [&] {
            slot.ring.pushStrided(quiet.data(), quiet.size(), 1);
            worker.wake();
            return slot.level.load() != 0;
        },
        std::chrono::seconds(30)));
    EXPECT_EQ(slot.level.load(), 100) << "samples of the previous input were decoded";
}

}  // namespace
