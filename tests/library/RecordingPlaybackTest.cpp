// Recording playback through the C entry points: modulated messages handed
// over with DecodeSitorBAudio come out as text, with status, tone and display
// data, progress and abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TestMessages.h"
#include "WaitUntil.h"
#include "vuzozedeverizi.h"

namespace {

// Default sample rate for the test messages and for handOver; 12000 is handed over unchanged, so
// totals equal the number of samples made.
constexpr double kRate = 12000.0;

// One reading of GetSitorBStatus: total and position come from the first four bytes of their
// buffers, and the third buffer is kept whole for the status bytes.
struct Progress {
    std::int32_t total = 0;
    std::int32_t position = 0;
    std::array<std::uint8_t, VZ_STATUS_BYTES> status{};
};

Progress progressOf(int decoder) {
    std::uint8_t total[VZ_STATUS_BYTES] = {}, position[VZ_STATUS_BYTES] = {};
    Progress p;
    EXPECT_EQ(GetSitorBStatus(decoder, total, position, p.status.data()), 0);
    // The four bytes are copied into an int32 in the host's byte order.
    std::memcpy(&p.total, total, 4);
    std::memcpy(&p.position, position, 4);
    return p;
}

std::string readText(int decoder) {
    std::vector<char> buffer(50000);
    std::string text;
    // Drains the decoder's text. Reads repeat until one returns zero or less, and each appends
    // exactly its n bytes, so text longer than one 50000-byte read is still gathered whole.
    for (std::int64_t n; (n = ReadAcarsDecodeText(buffer.data(), 50000, decoder)) > 0;) text.append(buffer.data(), static_cast<std::size_t>(n));
    return text;
}

std::string syslog() {
    std::vector<char> buffer(VZ_SYSLOG_BYTES);
    get_syslog_text(buffer.data());
    // The string ends at the first null in the buffer; the return value of get_syslog_text is not
    // checked.
    return buffer.data();
}

// Waits (bounded, against a hang) until the decoder has played its recording out.
bool waitPlayedOut(int decoder, std::vector<std::int32_t>* positions = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        const Progress p = progressOf(decoder);
        // Each poll, about every 2 ms, records the position so the caller can check that progress
        // never went back.
        if (positions) positions->push_back(p.position);
        // The total > 0 test matters. Before a recording is taken up, total and position are both
        // 0, and 0 >= 0 would pass at once.
        if (p.total > 0 && p.position >= p.total) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// The rate is truncated to a whole number (12000.0 gives 12000) and the timestamp is fixed, so
// every hand-over differs only in samples, rate and decoder.
std::int64_t handOver(const std::vector<std::int16_t>& samples, int decoder, double rate = kRate) {
    return DecodeSitorBAudio(static_cast<std::int64_t>(samples.size()), samples.data(), static_cast<std::int64_t>(rate),
                             decoder, 1700000000);
}

class RecordingPlayback : public ::testing::Test {
protected:
    void startDecoders(int count) {
        // Each decoder index gets its own zeroed display buffer, registered before the background
        // threads are created for count decoders.
        for (int d = 0; d < count; ++d) ASSERT_EQ(SetSitorBAudioDisplayBuf(display_[d].data(), d), 0);
        std::vector<std::uint8_t> block(1024);
        ASSERT_EQ(CreateSitorBBackgroundThread(block.data(), count, 0), 0);
        ASSERT_EQ(SetSitorBCenterFrequency(0, 0, 30, 8, kTestCentreHz + VZ_CENTRE_OFFSET_HZ), 0);
    }
    // Quitting after every test makes the next test start against a freshly created library; the
    // result is ignored here.
    void TearDown() override { QuitSitorBStuff(); }

    // One buffer per possible decoder. Each starts at zero, so bytes that were never written can
    // be told from written ones.
    std::vector<std::vector<std::uint8_t>> display_ =
        std::vector<std::vector<std::uint8_t>>(VZ_MAX_DECODERS, std::vector<std::uint8_t>(VZ_DISPLAY_BUFFER_BYTES));
};

TEST_F(RecordingPlayback, MessageComesOutWithStatusToneAndDisplay) {
    startDecoders(1);
    const TestMessage message = makeTestMessage("SA01", "RECORDING TEST 0123", kRate);
    std::vector<std::int32_t> positions;
    ASSERT_EQ(handOver(message.samples, 0), 0);
    ASSERT_TRUE(waitPlayedOut(0, &positions));

    EXPECT_NE(readText(0).find(message.printed), std::string::npos);
    // Progress only moves forward, against a fixed total, and ends exactly at the end.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    const Progress end = progressOf(0);
    // At 12 kHz nothing is reduced, so the total is exactly the number of samples handed over.
    EXPECT_EQ(end.total, static_cast<std::int32_t>(message.samples.size()));
    EXPECT_EQ(end.position, end.total);
    EXPECT_EQ(end.status[VZ_STATUS_RECORDING_TEXT], 1) << "it gave text";
    // The recording ends in idle signal: the tones stand out.
    std::uint8_t tone[VZ_TONE_DATA_BYTES] = {};
    ASSERT_EQ(GetSitorBToneData(0, tone), 0);
    std::array<std::uint32_t, VZ_TONE_BINS> bins{};
    std::memcpy(bins.data(), tone, sizeof bins);
    const auto strongest = static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
    // A tolerance of two bins on each side lets a neighbouring bin win without failing.
    EXPECT_TRUE(std::abs(strongest - 191) <= 2 || std::abs(strongest - 208) <= 2) << "strongest bin " << strongest;
    // The last second is idle signal: a clean signal sits at one tone or the other.
    const auto extreme = std::count_if(display_[0].begin(), display_[0].begin() + VZ_DISPLAY_COLUMNS,
                                       [](std::uint8_t v) { return v < 40 || v > 215; });
    EXPECT_GT(extreme, 600) << "the display shows the bit stream";
    // Everything past the first row must still be zero, so the decoder writes only that row.
    EXPECT_TRUE(std::all_of(display_[0].begin() + VZ_DISPLAY_COLUMNS, display_[0].end(), [](std::uint8_t v) { return v == 0; }));

    const std::string log = syslog();
    EXPECT_NE(log.find("decoder 0: recording of"), std::string::npos) << log;
    EXPECT_NE(log.find("decoder 0: recording finished"), std::string::npos) << log;
    EXPECT_NE(log.find("decoder 0: locked"), std::string::npos) << log;
}

TEST_F(RecordingPlayback, WithoutLiveInputTheStatusReturnsToSearchingOnceTheRecordingEnds) {
    startDecoders(1);
    const TestMessage message = makeTestMessage("SG07", "LOCK ENDS WITH THE RECORDING", kRate);
    ASSERT_EQ(handOver(message.samples, 0), 0);
    ASSERT_TRUE(waitPlayedOut(0));
    EXPECT_NE(syslog().find("decoder 0: locked"), std::string::npos) << "the recording locked";
    Progress after;
    // The result of waitUntil is not asserted. The EXPECTs below report the failure with the last
    // status read, which the lambda keeps in after.
    waitUntil(
        [&] {
            after = progressOf(0);
            return after.status[VZ_STATUS_LOCKED] == 0;
        },
        std::chrono::seconds(10));
    EXPECT_EQ(after.status[VZ_STATUS_LOCKED], 0);
    EXPECT_EQ(after.status[VZ_STATUS_GOOD], 0);
    EXPECT_EQ(after.status[VZ_STATUS_BAD], 0);
    EXPECT_EQ(after.status[VZ_STATUS_PHASE], 0);
    // The level falls to 0 only after the worker has idled for half a second.
    ASSERT_TRUE(waitUntil([] { return GetAcarsInputVolume(0) == 0; }, std::chrono::seconds(30)));
    // This is read after the level has fallen to 0, so a lock that came back after the first check
    // would still be caught.
    EXPECT_EQ(progressOf(0).status[VZ_STATUS_LOCKED], 0) << "nothing brought the recording's lock back";
}

TEST_F(RecordingPlayback, EightDecodersPlayAtOnce) {
    startDecoders(VZ_MAX_DECODERS);
    std::vector<TestMessage> messages;
    for (int d = 0; d < VZ_MAX_DECODERS; ++d) {
        // Built by appending: GCC 12 at -O3 warns wrongly (-Wrestrict) on "literal" + std::string.
        std::string header = "SA0";
        // The second character becomes 'A' + d, so decoder 3 builds "SD0" then appends "3", giving
        // "SD03".
        header[1] = static_cast<char>('A' + d);
        header += std::to_string(d);
        std::string text = "DECODER ";
        text += std::to_string(d);
        text += " OF EIGHT";
        messages.push_back(makeTestMessage(header, text, kRate));
        // As the application hands a part over: followed by three seconds of silence.
        messages.back().samples.resize(messages.back().samples.size() + static_cast<std::size_t>(3 * kRate), 0);
    }
    for (int d = 0; d < VZ_MAX_DECODERS; ++d) ASSERT_EQ(handOver(messages[d].samples, d), 0);
    for (int d = 0; d < VZ_MAX_DECODERS; ++d) {
        ASSERT_TRUE(waitPlayedOut(d)) << "decoder " << d;
        const std::string text = readText(d);
        EXPECT_NE(text.find(messages[d].printed), std::string::npos) << "decoder " << d << " printed: " << text;
        // Each decoder's text must hold only its own message, so the recordings did not reach the
        // wrong decoder.
        for (int other = 0; other < VZ_MAX_DECODERS; ++other) {
            if (other == d) continue;
            EXPECT_EQ(text.find(messages[other].printed), std::string::npos);
        }
    }
}

TEST_F(RecordingPlayback, AbortStopsAtOnceAndTheNextRecordingDecodes) {
    startDecoders(2);
    const TestMessage message = makeTestMessage("SC03", "ABORTED LONG RECORDING", 48000.0);
    std::vector<std::int16_t> longRecording;
    // Forty copies at 48 kHz keep the recording playing well after its position first moves.
    for (int i = 0; i < 40; ++i) longRecording.insert(longRecording.end(), message.samples.begin(), message.samples.end());
    ASSERT_EQ(handOver(longRecording, 1, 48000.0), 0);
    waitUntil([] { return progressOf(1).position != 0; }, std::chrono::minutes(1));
    const Progress playing = progressOf(1);
    EXPECT_GT(playing.position, 0);
    // At 48 kHz, the decoder's highest rate, the total is still the full count handed over.
    EXPECT_EQ(playing.total, static_cast<std::int32_t>(longRecording.size()));

    ASSERT_EQ(AbortSitorBRecordingDecode(1), 0);
    // Read straight after the abort with no wait: the abort must have cleared total and position
    // before it returned.
    const Progress aborted = progressOf(1);
    EXPECT_EQ(aborted.total, 0);
    EXPECT_EQ(aborted.position, 0);
    // Throws away text decoded before the abort, so the next read holds only what came after it.
    readText(1);

    // Whatever the worker still had of the aborted recording would come
    // before the next recording's text.
    const TestMessage next = makeTestMessage("SD04", "AFTER THE ABORT", kRate);
    ASSERT_EQ(handOver(next.samples, 1), 0);
    ASSERT_TRUE(waitPlayedOut(1));
    const std::string text = readText(1);
    EXPECT_NE(text.find(next.printed), std::string::npos);
    EXPECT_EQ(text.find("SC03"), std::string::npos) << "text of an aborted recording appeared after the abort: " << text;
    const std::string log = syslog();
    EXPECT_NE(log.find("decoder 1: recording playback aborted"), std::string::npos) << log;
    const std::string finished = "decoder 1: recording finished";
    // find equals rfind only when the phrase occurs at most once; if it appears twice, the first
    // and last indexes differ.
    EXPECT_EQ(log.find(finished), log.rfind(finished)) << "the aborted recording was told finished too: " << log;
}

TEST_F(RecordingPlayback, RecordingAboveTheDecoderRateIsReducedAndDecodes) {
    startDecoders(1);
    const TestMessage message = makeTestMessage("SF06", "RECORDED AT 96 KHZ", 96000.0);
    ASSERT_EQ(handOver(message.samples, 0, 96000.0), 0);
    ASSERT_TRUE(waitPlayedOut(0));
    // The total counts the samples as handed over at 96 kHz, not the halved count the decoder
    // works on.
    EXPECT_EQ(progressOf(0).total, static_cast<std::int32_t>(message.samples.size()));
    EXPECT_NE(readText(0).find(message.printed), std::string::npos);
}

TEST_F(RecordingPlayback, RecordingHandedOverBeforeTheThreadsStartPlaysOnceTheyDo) {
    const TestMessage message = makeTestMessage("SE05", "EARLY HAND OVER", kRate);
    ASSERT_EQ(handOver(message.samples, 0), 0);
    // The total is already set before any decoder thread exists, so the hand-over is kept for when
    // the threads start.
    EXPECT_EQ(progressOf(0).total, static_cast<std::int32_t>(message.samples.size()));
    startDecoders(1);
    ASSERT_TRUE(waitPlayedOut(0));
    EXPECT_NE(readText(0).find(message.printed), std::string::npos);
}

}  // namespace
