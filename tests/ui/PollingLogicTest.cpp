/*
 * Table tests for the pure helpers behind the window's polling: the clock title, the periodic
 * timestamp schedule, the decoder status line read from raw status buffers, and frames resized by
 * their locked edges. Each test runs its cases through one function and names the failing case in
 * the message.
 */
#include "decoding/ClockTitle.h"
#include "decoding/DecoderStatus.h"
#include "decoding/PeriodicTimestamps.h"
#include "ui/EdgeAnchors.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A UTC time on a fixed day, so that the expected texts and due times do not depend on the
// machine's zone.
QDateTime utc(int hour, int minute, int second, int ms = 0) {
    return QDateTime(QDate(2026, 12, 12), QTime(hour, minute, second, ms), Qt::UTC);
}

TEST(ClockTitle, ShowsUtcTimeWithTwoDigitFields) {
    // The 23:59:59.999 case shows that milliseconds are dropped, not rounded up into the next
    // second.
    const struct {
        QDateTime time;
        const char* title;
    } cases[] = {
        {utc(0, 0, 0), "Kestrun 00:00:00 UTC"},
        {utc(7, 5, 9), "Kestrun 07:05:09 UTC"},
        {utc(23, 59, 59, 999), "Kestrun 23:59:59 UTC"},
        // Midnight UTC is 09:00 in a zone nine hours ahead.
        {QDateTime(QDate(2026, 12, 12), QTime(9, 0, 0), Qt::OffsetFromUTC, 9 * 3600), "Kestrun 00:00:00 UTC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockTitle(c.time), QString::fromLatin1(c.title)) << c.time.toString(Qt::ISODate).toStdString();
}

// Intervals are in minutes and due times in UTC seconds, and a nextDue of 0 means nothing is
// scheduled yet. A first check only schedules: at the next whole minute for whole-minute intervals
// (12:00:40 to 12:01:00) and at the next whole second otherwise (to 12:00:41). A due check prints
// and adds the interval; for whole minutes the result is aligned to the minute, so a tick 200 ms
// late still gives 12:06:00, but 0.5 min is not aligned (12:00:41.100 to 12:01:11.100).
TEST(PeriodicTimestamps, FirstCheckSchedulesAndLaterChecksPrint) {
    const struct {
        const char* name;
        double interval;
        QDateTime now;
        double nextDue;
        bool printNow;
        double expectedNextDue;
    } cases[] = {
        {"no interval", 0.0, utc(12, 0, 40), 0.0, false, 0.0},
        {"negative interval", -1.0, utc(12, 0, 40), 0.0, false, 0.0},
        {"5 min, first check", 5.0, utc(12, 0, 40), 0.0, false, utcSeconds(utc(12, 1, 0))},
        {"5 min, before due", 5.0, utc(12, 0, 59, 750), utcSeconds(utc(12, 1, 0)), false, utcSeconds(utc(12, 1, 0))},
        {"5 min, due", 5.0, utc(12, 1, 0), utcSeconds(utc(12, 1, 0)), true, utcSeconds(utc(12, 6, 0))},
        {"5 min, late tick", 5.0, utc(12, 1, 0, 200), utcSeconds(utc(12, 1, 0)), true, utcSeconds(utc(12, 6, 0))},
        {"5 min, first check at 12:59:40", 5.0, utc(12, 59, 40), 0.0, false, utcSeconds(utc(13, 0, 0))},
        {"0.5 min, first check", 0.5, utc(12, 0, 40), 0.0, false, utcSeconds(utc(12, 0, 41))},
        {"0.5 min, due", 0.5, utc(12, 0, 41, 100), utcSeconds(utc(12, 0, 41)), true,
         utcSeconds(utc(12, 1, 11, 100))},
        // 2.01 minutes truncate to 120 s, so they count as whole minutes:
        // 12:01:00 + 120.6 s + 2 s = 12:03:02.6, aligned to 12:03:00.
        {"2.01 min, due", 2.01, utc(12, 1, 0), utcSeconds(utc(12, 1, 0)), true, utcSeconds(utc(12, 3, 0))},
        {"2.01 min, first check", 2.01, utc(12, 0, 40), 0.0, false, utcSeconds(utc(12, 1, 0))},
        // 0.01 minutes is 0.6 s: the next stamp is due one period on, not at once.
        {"0.01 min, first check", 0.01, utc(12, 0, 40), 0.0, false, utcSeconds(utc(12, 0, 41))},
        {"0.01 min, due", 0.01, utc(12, 0, 41, 100), utcSeconds(utc(12, 0, 41)), true,
         utcSeconds(utc(12, 0, 41, 700))},
        {"0.001 min, due", 0.001, utc(12, 0, 41), utcSeconds(utc(12, 0, 41)), true, utcSeconds(utc(12, 0, 41, 60))},
        // An old due time left by a paused interval prints at once.
        {"resumed interval", 1.0, utc(12, 0, 40), utcSeconds(utc(11, 0, 0)), true, utcSeconds(utc(12, 1, 0))},
    };
    for (const auto& c : cases) {
        const PeriodicTimestampStep step = periodicTimestampStep(c.interval, c.now, c.nextDue);
        EXPECT_EQ(step.printNow, c.printNow) << c.name;
        EXPECT_DOUBLE_EQ(step.nextDue, c.expectedNextDue) << c.name;
    }
}

// The block holds the error count in byte 3, the seconds as a little-endian 16-bit value in bytes
// 4 and 5, and the lock value in byte 6. Any nonzero lock value reads as Locked, and any seconds
// above 999 show as 999.
TEST(DecoderStatus, StatusLineTexts) {
    const struct {
        std::uint8_t locked;
        std::uint8_t error;
        std::uint16_t seconds;
        const char* line;
    } cases[] = {
        {1, 3, 12, "Locked    Err: 3  12 secs"},
        {2, 3, 12, "Locked    Err: 3  12 secs"},
        {0, 5, 40, "Searching Err: 5  40 secs"},
        {0, 0, 0, "Searching Err: 0  0 secs"},
        {1, 255, 999, "Locked    Err: 255  999 secs"},
        {1, 7, 1000, "Locked    Err: 7  999 secs"},
        {1, 7, 65535, "Locked    Err: 7  999 secs"},
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, 32> block{};
        block[3] = c.error;
        block[4] = std::uint8_t(c.seconds & 0xFF);
        block[5] = std::uint8_t(c.seconds >> 8);
        block[6] = c.locked;
        const std::array<std::uint8_t, 32> zero{};
        EXPECT_EQ(statusLineText(DecoderStatus::fromBuffers(zero.data(), zero.data(), block.data())),
                  QString::fromLatin1(c.line));
    }
}

// Bytes 0 and 2 are the good and phase flags, and any nonzero byte such as 200 counts as set.
// Total and position are read as signed little-endian 32-bit values, so four 0xFF bytes give -1
// rather than a large count, and that is not a playback in progress.
TEST(DecoderStatus, ReadsFlagsAndPlaybackCounters) {
    std::array<std::uint8_t, 32> block{};
    block[0] = 1;
    block[2] = 200;
    std::array<std::uint8_t, 32> total{0x10, 0x27, 0, 0};  // 10000
    std::array<std::uint8_t, 32> position{0xFF, 0xFF, 0xFF, 0xFF};  // -1
    const DecoderStatus status = DecoderStatus::fromBuffers(total.data(), position.data(), block.data());
    EXPECT_TRUE(status.good);
    EXPECT_FALSE(status.bad);
    EXPECT_TRUE(status.phase);
    EXPECT_EQ(status.total, 10000);
    EXPECT_EQ(status.position, -1);
    EXPECT_FALSE(status.playbackInProgress());
}

// Frames are given in the 890 by 496 design, and a locked right or bottom edge keeps its margin to
// the window edge. A frame from x 20 to 870 keeps its 20 px right margin, so a 1000 px window
// gives a width of 960; in a 64 px window the height 64 - 138 - 20 is negative and stops at 0.
// Locking only right and bottom moves the frame by the growth, 100 and 10.
TEST(EdgeAnchors, FramesFollowTheLockedEdges) {
    const QSize design(890, 496);
    const struct {
        const char* name;
        QRect frame;
        EdgeLocks locks;
        QSize window;
        QRect expected;
    } cases[] = {
        {"left and top keep their place", {265, 71, 200, 20}, {}, {1200, 700}, {265, 71, 200, 20}},
        {"left, top and right follow the width", {20, 94, 850, 39}, kLockLeftTopRight, {1000, 300}, {20, 94, 960, 39}},
        {"all four edges", {20, 138, 850, 338}, kLockAllEdges, {1000, 600}, {20, 138, 960, 442}},
        {"all four edges, smaller window", {20, 138, 850, 338}, kLockAllEdges, {800, 400}, {20, 138, 760, 242}},
        {"sizes stop at zero", {20, 138, 850, 338}, kLockAllEdges, {64, 64}, {20, 138, 24, 0}},
        {"right and bottom only move", {800, 450, 50, 20}, {false, false, true, true}, {990, 506}, {900, 460, 50, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(anchoredFrame(c.frame, design, c.window, c.locks), c.expected) << c.name;
}

}  // namespace
