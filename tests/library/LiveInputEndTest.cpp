// When live input stops arriving (a device unplugged, a sound server gone),
// the decoder's lock ends with it instead of showing its last status for good;
// audio that only comes late (a sound server that paused) continues the
// message where it stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DecoderSlot.h"
#include "DecoderWorker.h"
#include "DiagnosticLog.h"
#include "SharedTuning.h"
#include "SitorBModulator.h"
#include "WaitUntil.h"

namespace {

constexpr double kRate = 12000.0;

// Everything the log gathered since the last call.
std::string takeLog(vz::DiagnosticLog& log) {
    std::vector<char> buffer(100000);
    const std::size_t n = log.take(buffer.data(), buffer.size());
    return std::string(buffer.data(), n);
}

// The lock lines of the log, without their time stamps.
std::vector<std::string> lockLines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find("decoder ");
        if (at != std::string::npos && line.find("lock") != std::string::npos) found.push_back(line.substr(at));
    }
    return found;
}

// A decoder's slot with live input at kRate, tuned to the test transmissions.
class LiveInput : public ::testing::Test {
protected:
    static constexpr double kCentreHz = 2000.0;

    void SetUp() override {
        sitorb::Tuning centred;
        centred.centreHz = kCentreHz;
        tuning.set(centred);
        slot.liveRate.store(kRate);
    }

    // The transmission of a message with this text, as audio at kRate.
    static std::vector<std::int16_t> transmission(const std::string& text) {
        sitorb::test::SignalOptions options;
        options.sampleRate = kRate;
        options.centreHz = kCentreHz;
        return sitorb::test::modulate(sitorb::test::transmissionWords(text, 4.0, 2.0), options);
    }

    // Gathers the log into lines until it tells that the lock was lost.
    bool waitForLockLost(std::string& lines) {
        return waitUntil(
            [&] {
                lines += takeLog(log);
                return lines.find("lock lost") != std::string::npos;
            },
            std::chrono::seconds(30));
    }

    vz::DiagnosticLog log{100000};
    vz::DecoderSlot slot;
    vz::SharedTuning tuning;
};

TEST_F(LiveInput, TheLockEndsWhenTheInputStopsMidMessage) {
    const std::string text = sitorb::test::messageText("SA01", "THE INPUT STOPS BEFORE THIS MESSAGE ENDS AND THE LOCK GOES WITH IT");
    const auto samples = transmission(text);

    // The first quarter of the transmission (its phasing and the start of the
    // message) arrives in one go, then nothing more. The worker decodes it
    // in one go and publishes once, so the log's lock lines tell the status at
    // the moment the input stopped and what became of it afterwards, however
    // slowly either thread runs.
    const std::size_t fed = samples.size() / 4;
    ASSERT_LE(fed, vz::DecoderSlot::kRingSamples);
    vz::DecoderWorker worker(0, slot, tuning, log);
    ASSERT_EQ(slot.ring.pushStrided(samples.data(), fed, 1), fed);
    worker.wake();

    std::string lines;
    EXPECT_TRUE(waitForLockLost(lines));
    EXPECT_EQ(lockLines(lines), (std::vector<std::string>{"decoder 0: locked", "decoder 0: lock lost"}))
        << "locked by the start of the message, then lost once the input stopped";
    const sitorb::LockStatus status = slot.snapshot().status;
    EXPECT_FALSE(status.locked);
    EXPECT_FALSE(status.good);
    EXPECT_FALSE(status.bad);
    EXPECT_FALSE(status.phase);
    EXPECT_EQ(slot.level.load(), 0);
}

// A sound server that pauses keeps the audio and delivers it late: the
// message goes on where it stood, although the lock showed lost meanwhile.
TEST_F(LiveInput, AudioThatComesLateAfterAPauseContinuesTheMessage) {
    const std::string text = sitorb::test::messageText("SA02", "THIS MESSAGE PAUSES IN THE MIDDLE OF A WORD AND GOES ON");
    const auto samples = transmission(text);
    const std::size_t firstPart = samples.size() / 2;
    ASSERT_LE(samples.size() - firstPart, vz::DecoderSlot::kRingSamples);

    vz::DecoderWorker worker(0, slot, tuning, log);
    std::string decoded;
    const auto readText = [&] {
        std::vector<char> buffer(4096);
        const std::size_t n = slot.text.read(buffer.data(), buffer.size());
        decoded.append(buffer.data(), n);
    };
    for (std::size_t done = 0; done < firstPart;) {  // in blocks, as a capture stream brings them
        const std::size_t n = std::min<std::size_t>(4096, firstPart - done);
        done += slot.ring.pushStrided(samples.data() + done, n, 1);
        worker.wake();
    }
    std::string lines;
    ASSERT_TRUE(waitForLockLost(lines)) << "the pause is long enough to show the lock lost";
    ASSERT_EQ(slot.ring.pushStrided(samples.data() + firstPart, samples.size() - firstPart, 1), samples.size() - firstPart);
    worker.wake();
    const std::string printed = sitorb::test::printedText(text);
    EXPECT_TRUE(waitUntil(
        [&] {
            readText();
            return decoded.find(printed) != std::string::npos;
        },
        std::chrono::seconds(30)))
        << "decoded: " << decoded;
}

// A decoder switched to another input drops what its ring still holds of
// the input before, which came at another rate.
TEST_F(LiveInput, ASwitchDropsTheSamplesOfThePreviousInput) {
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
