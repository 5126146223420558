// A recording handed to a decoder in the middle of a live line is decoded
// beside the live input: the live text loses nothing, and the recording's
// text stands on lines of its own after the live line under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "DecoderSlot.h"
#include "DecoderWorker.h"
#include "DiagnosticLog.h"
#include "RecordingJob.h"
#include "SharedTuning.h"
#include "SitorBModulator.h"
#include "WaitUntil.h"

namespace {

constexpr double kRate = 12000.0;
constexpr double kCentreHz = 2000.0;
const std::string kLiveBody = "VISIBILITY POOR IN THE NORTHERN PART OF THE AREA WITH FOG BANKS NEAR THE COAST";
const std::string kRecordedBody = "GALE WARNING FOR THE SOUTHERN APPROACHES";

std::vector<std::int16_t> transmission(const std::string& text) {
    sitorb::test::SignalOptions options;
    options.sampleRate = kRate;
    options.centreHz = kCentreHz;
    return sitorb::test::modulate(sitorb::test::transmissionWords(text, 4.0, 2.0), options);
}

// A decoder fed live at kRate, its text gathered as the application reads it.
class LiveBesideRecording : public ::testing::Test {
protected:
    void SetUp() override {
        sitorb::Tuning centred;
        centred.centreHz = kCentreHz;
        tuning.set(centred);
        slot.liveRate.store(kRate);
    }

    void readText() {
        std::vector<char> buffer(4096);
        decoded.append(buffer.data(), slot.text.read(buffer.data(), buffer.size()));
    }

    // Feeds live samples from..to as a capture stream brings them, as fast as the ring takes them.
    bool feed(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
        return waitUntil(
            [&] {
                from += slot.ring.pushStrided(samples.data() + from, std::min<std::size_t>(4096, to - from), 1);
                worker.wake();
                readText();
                return from == to;
            },
            std::chrono::seconds(120));
    }

    bool decodedHolds(const std::string& text) {
        return waitUntil(
            [&] {
                readText();
                return decoded.find(text) != std::string::npos;
            },
            std::chrono::seconds(60));
    }

    vz::DiagnosticLog log{100000};
    // The recording's text waits for the live line however slowly the test runs.
    vz::DecoderSlot slot{vz::TurnWaits{std::chrono::hours(1), std::chrono::hours(1)}};
    vz::SharedTuning tuning;
    vz::DecoderWorker worker{0, slot, tuning, log};
    std::string decoded;
};

TEST_F(LiveBesideRecording, ARecordingQueuedMidLineIsDecodedOrAbortedWithEveryLineWhole) {
    const struct {
        const char* name;
        bool abort;  // aborted before its text had its turn
        std::string expected;
    } cases[] = {
        {"decoded", false,
         "ZCZC SA01\n" + kLiveBody + "\nZCZC SB02\n" + kRecordedBody + "\nNNNN\nNNNN\n"},
        {"aborted", true, "ZCZC SA01\n" + kLiveBody + "\nNNNN\n"},
    };
    for (const auto& c : cases) {
        decoded.clear();
        const auto live = transmission(sitorb::test::messageText("SA01", kLiveBody));
        const auto recorded = transmission(sitorb::test::messageText("SB02", kRecordedBody));
        // Phasing, the header and about half of the long line, then the recording.
        const std::size_t midLine = live.size() / 2;
        ASSERT_TRUE(feed(live, 0, midLine)) << c.name;
        ASSERT_TRUE(decodedHolds("ZCZC SA01\nVISIBILITY POOR")) << c.name << ": " << decoded;
        ASSERT_EQ(decoded.find(kLiveBody), std::string::npos) << c.name << ": the line goes on";
        slot.submitRecording(vz::copyRecording(recorded.data(), recorded.size(), std::int64_t(kRate), 1700000000));
        worker.wake();
        if (c.abort) {
            ASSERT_TRUE(waitUntil([&] { return slot.snapshot().position > 0; }, std::chrono::seconds(60))) << c.name;
            slot.abortRecording();
        }
        ASSERT_TRUE(feed(live, midLine, live.size())) << c.name;
        EXPECT_TRUE(decodedHolds(c.expected)) << c.name << ": " << decoded;
        if (!c.abort) {
            EXPECT_EQ(slot.snapshot().position, slot.snapshot().total) << c.name << ": played out once its text was out";
        }
    }
}

}  // namespace
