// QuitSitorBStuff against calls on other threads and against the display
// buffers: no call in flight uses a library that is being released, and no
// display buffer is written once the quit has returned.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

#include "TestMessages.h"
#include "vuzozedeverizi.h"

namespace {

constexpr double kRate = 48000.0;

std::int32_t positionOf(int decoder) {
    std::uint8_t total[VZ_STATUS_BYTES] = {}, position[VZ_STATUS_BYTES] = {}, status[VZ_STATUS_BYTES] = {};
    EXPECT_EQ(GetSitorBStatus(decoder, total, position, status), 0);
    return static_cast<std::int32_t>(position[0] | position[1] << 8 | position[2] << 16 | position[3] << 24);
}

// The threads of this process.
std::size_t threadCount() {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks)));
}

TEST(Quit, DisplayBufferIsNotWrittenOnceQuitReturns) {
    // A sanitizer starts a helper thread of its own with the first thread;
    // one started and ended here brings it before the count.
    std::thread([] {}).join();
    const std::size_t threadsBefore = threadCount();
    std::vector<std::uint8_t> display(VZ_DISPLAY_BUFFER_BYTES, 0);
    ASSERT_EQ(SetSitorBAudioDisplayBuf(display.data(), 0), 0);
    std::vector<std::uint8_t> block(1024);
    ASSERT_EQ(CreateSitorBBackgroundThread(block.data(), 1, 0), 0);
    // Long enough to be still playing when the quit comes.
    const TestMessage message = makeTestMessage("SQ01", "QUIT WHILE PLAYING", kRate);
    std::vector<std::int16_t> recording;
    for (int i = 0; i < 20; ++i) recording.insert(recording.end(), message.samples.begin(), message.samples.end());
    ASSERT_EQ(DecodeSitorBAudio(static_cast<std::int64_t>(recording.size()), recording.data(),
                                static_cast<std::int64_t>(kRate), 0, 1700000000), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (positionOf(0) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(positionOf(0), 0) << "the recording is playing";

    ASSERT_EQ(QuitSitorBStuff(), 0);
    ASSERT_TRUE(std::any_of(display.begin(), display.begin() + VZ_DISPLAY_COLUMNS, [](std::uint8_t v) { return v != 0; }))
        << "the display was written while it played";
    // Nothing is left that could write it: every thread the library started has ended.
    EXPECT_EQ(threadCount(), threadsBefore) << "a thread of the library outlived the quit";
}

// Four threads call the library without pause while it is created and quit
// forty times; each round waits until every caller has been through its
// calls once against the new library. The quit gets in ahead of new calls,
// so the rounds end however the threads are scheduled.
TEST(Quit, CallsOnOtherThreadsMeetEitherTheOldOrAFreshLibrary) {
    constexpr int kCallers = 4;
    std::atomic<bool> done{false};
    std::atomic<int> refusedOnDecoderZero{0};
    std::array<std::atomic<std::uint64_t>, kCallers> rounds{};
    std::vector<std::thread> callers;
    for (int t = 0; t < kCallers; ++t) {
        callers.emplace_back([&, t] {
            std::vector<std::uint8_t> display(VZ_DISPLAY_BUFFER_BYTES);
            std::vector<char> text(256);
            std::vector<char> log(VZ_SYSLOG_BYTES);
            std::uint8_t a[VZ_STATUS_BYTES], b[VZ_STATUS_BYTES], c[VZ_STATUS_BYTES], tone[VZ_TONE_DATA_BYTES];
            const std::vector<std::int16_t> samples(1200, static_cast<std::int16_t>(100 * t));
            while (!done.load()) {
                // Decoder 0 exists whatever the library's state: these never fail.
                const std::int64_t results[] = {
                    GetSitorBStatus(0, a, b, c),
                    GetSitorBToneData(0, tone),
                    SetInputGain(0, 0.5),
                    SetSitorBAGCOffset(0, 10.0 * t),
                    SetSitorBAudioDisplayBuf(display.data(), 0),
                    DecodeSitorBAudio(static_cast<std::int64_t>(samples.size()), samples.data(), 12000, 0, 0),
                    AbortSitorBRecordingDecode(0),
                    SetSitorBCenterFrequency(0, 0, 30, 8, 2030.0 + t),
                    StopSitorBSoundInput(0),
                };
                for (std::int64_t r : results)
                    if (r < 0) ++refusedOnDecoderZero;
                if (ReadAcarsDecodeText(text.data(), static_cast<std::int64_t>(text.size()), 0) < 0) ++refusedOnDecoderZero;
                if (GetAcarsInputVolume(0) < 0) ++refusedOnDecoderZero;
                if (get_syslog_text(log.data()) < 0) ++refusedOnDecoderZero;
                ++rounds[static_cast<std::size_t>(t)];
            }
        });
    }
    std::vector<std::uint8_t> block(1024);
    for (int round = 0; round < 40; ++round) {
        EXPECT_EQ(CreateSitorBBackgroundThread(block.data(), 2, 0), 0);
        std::array<std::uint64_t, kCallers> before{};
        for (int t = 0; t < kCallers; ++t) before[static_cast<std::size_t>(t)] = rounds[static_cast<std::size_t>(t)].load();
        // Two more rounds: the second began after the library was created.
        for (int t = 0; t < kCallers; ++t)
            while (rounds[static_cast<std::size_t>(t)].load() < before[static_cast<std::size_t>(t)] + 2) std::this_thread::yield();
        EXPECT_EQ(QuitSitorBStuff(), 0);
    }
    done = true;
    for (auto& caller : callers) caller.join();
    EXPECT_EQ(QuitSitorBStuff(), 0);
    EXPECT_EQ(refusedOnDecoderZero.load(), 0);
}

}  // namespace
