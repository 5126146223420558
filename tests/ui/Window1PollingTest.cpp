/*
 * Drives the main window through its receiver's timer actions against the test library and checks
 * what each tick shows. setStatus and queueText load what the library will return for a decoder;
 * the fixture opens windows with a given number of decoders and gives access to settings() and the
 * clock. The cases cover polling order, level and text, the status line and indicators, auto clear
 * and auto scroll, the title clock, periodic timestamps, diagnostic lines, and failures told once.
 */
#include "WindowFixture.h"

#include "decoding/PeriodicTimestamps.h"
#include "ui/DecodeTextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>

namespace {

// Mirrors the status block in field order, so a brace list reads result, good, bad, phase, error,
// seconds, locked. For example, {0, 1, 0, 1, 3, 12, 1} is a successful poll with good and phase
// set, three errors, 12 seconds, and locked. result is the value GetSitorBStatus returns.
struct Status {
    std::int64_t result = 0;
    std::uint8_t good = 0, bad = 0, phase = 0, error = 0;
    std::uint16_t seconds = 0;
    std::uint8_t locked = 0;
    std::int32_t total = 0, position = 0;
};

// Puts each field at the byte offset the status reader uses, with the low byte of the seconds
// first, and hands the block to the decoder with the result, total and position.
void setStatus(int decoder, const Status& s) {
    std::array<std::uint8_t, 32> block{};
    block[0] = s.good;
    block[1] = s.bad;
    block[2] = s.phase;
    block[3] = s.error;
    block[4] = std::uint8_t(s.seconds & 0xFF);
    block[5] = std::uint8_t(s.seconds >> 8);
    block[6] = s.locked;
    testlib_SetStatus(decoder, s.result, block.data(), s.total, s.position);
}

// Queues raw bytes, not text, so UTF-8 sequences reach the window as the library would hand them
// over.
void queueText(int decoder, const std::string& text) { testlib_QueueText(decoder, text.data(), std::int64_t(text.size())); }

QDateTime utc(int hour, int minute, int second) {
    return QDateTime(QDate(2026, 12, 12), QTime(hour, minute, second), Qt::UTC);
}

class Window1PollingTest : public WindowFixture {};

TEST_F(Window1PollingTest, ATickPollsEachDecoderInTurn) {
    Window1& w = openWindow(2);
    // Resets after opening, so the calls made while the window opened are not in the log.
    testlib_Reset();
    w.receiver().Timer1_Action();
    const std::vector<std::string> expected = {
        "GetAcarsInputVolume(0)", "ReadAcarsDecodeText(50000, 0)", "GetSitorBStatus(0)",
        "GetAcarsInputVolume(1)", "ReadAcarsDecodeText(50000, 1)", "GetSitorBStatus(1)",
    };
    std::vector<std::string> polls;
    // A tick makes other calls too, so only the three polling calls are kept. Each decoder is
    // polled for its level, its text (with a 50000-byte buffer) and its status before the next
    // decoder is polled.
    for (const std::string& call : testlibCalls())
        if (call.rfind("GetAcars", 0) == 0 || call.rfind("ReadAcars", 0) == 0 || call.rfind("GetSitorBStatus", 0) == 0)
            polls.push_back(call);
    EXPECT_EQ(polls, expected);
}

TEST_F(Window1PollingTest, ShowsLevelAndNewText) {
    Window1& w = openWindow(2);
    testlib_SetVolume(1, 1234);
    queueText(1, "ZCZC \xC3\xA9t\xC3\xA9");
    w.receiver().Timer1_Action();
    EXPECT_EQ(w.tab(1).controls().VolumeProgressBar->value(), 1234);
    EXPECT_EQ(w.tab(0).controls().VolumeProgressBar->value(), 0);
    EXPECT_EQ(w.tab(1).controls().TextAreaDecode->toPlainText(), QStringLiteral("ZCZC \u00E9t\u00E9"));
    EXPECT_TRUE(w.tab(0).controls().TextAreaDecode->toPlainText().isEmpty());
    // Text is appended only once: a tick with nothing queued leaves the pane as it was.
    w.receiver().Timer1_Action();  // nothing new
    EXPECT_EQ(w.tab(1).controls().TextAreaDecode->toPlainText(), QStringLiteral("ZCZC \u00E9t\u00E9"));
}

// Each case opens a fresh window and feeds one status per tick. A failed first poll leaves the
// line at - with all three indicators showing. Otherwise the indicators follow the good, bad and
// phase bytes, and a failed later poll (result -5) keeps the last line.
TEST_F(Window1PollingTest, StatusLineAndIndicators) {
    const struct {
        const char* name;
        std::vector<Status> polls;  // status at each tick
        const char* line;
        bool good, bad, phase;
    } cases[] = {
        {"no status yet", {{-1}}, "-", true, true, true},
        {"locked", {{0, 1, 0, 1, 3, 12, 1}}, "Locked    Err: 3  12 secs", true, false, true},
        {"any locked value", {{0, 0, 1, 0, 3, 12, 2}}, "Locked    Err: 3  12 secs", false, true, false},
        {"searching", {{0, 0, 0, 0, 5, 40, 0}}, "Searching Err: 5  40 secs", false, false, false},
        {"seconds capped", {{0, 0, 0, 0, 255, 1000, 1}}, "Locked    Err: 255  999 secs", false, false, false},
        {"error keeps the last status", {{0, 1, 1, 1, 3, 12, 1}, {-5}}, "Locked    Err: 3  12 secs", true, true, true},
    };
    for (const auto& c : cases) {
        testlib_Reset();
        Window1& w = openWindow(1);
        for (const Status& s : c.polls) {
            setStatus(0, s);
            w.receiver().Timer1_Action();
        }
        EXPECT_EQ(w.tab(0).controls().LabelStatus->text(), QString::fromLatin1(c.line)) << c.name;
        EXPECT_EQ(!w.tab(0).controls().LabelGood->isHidden(), c.good) << c.name;
        EXPECT_EQ(!w.tab(0).controls().LabelBad->isHidden(), c.bad) << c.name;
        EXPECT_EQ(!w.tab(0).controls().LabelPhase->isHidden(), c.phase) << c.name;
    }
}

// The pane starts with 95 characters, and the tick adds length - 96 y and one four-byte character.
// Length 100 therefore gives 100 characters but 101 UTF-16 units, and it is kept at limit 100, so
// the limit counts characters. Length 101 is emptied, and limit 0 leaves the pane as it is.
TEST_F(Window1PollingTest, AutoClearEmptiesAPaneLongerThanTheLimit) {
    const struct {
        SettingsStore::Integer limit;
        int length;  // pane length after the tick's text
        bool emptied;
    } cases[] = {{100, 100, false}, {100, 101, true}, {0, 101, false}};
    for (const auto& c : cases) {
        settings().prefsAutoClearLength = c.limit;
        Window1& w = openWindow(1);
        w.tab(0).controls().TextAreaDecode->setPlainText(QString(95, QLatin1Char('x')));
        queueText(0, std::string(std::size_t(c.length - 95 - 1), 'y') + "\xF0\x9F\x93\xA1");  // one character: 4 bytes, 2 UTF-16 units
        w.receiver().Timer1_Action();
        EXPECT_EQ(w.tab(0).controls().TextAreaDecode->toPlainText().isEmpty(), c.emptied) << c.limit << " " << c.length;
    }
}

TEST_F(Window1PollingTest, AutoScrollKeepsThePaneAtItsEndOnlyWhileOn) {
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "line " + std::to_string(i) + "\n";
    for (const bool autoScroll : {true, false}) {
        testlib_Reset();
        settings().prefsAutoScrollMessagesWindows = autoScroll;
        Window1& w = openWindow(1);
        queueText(0, lines);
        w.receiver().Timer1_Action();
        QApplication::processEvents();
        w.receiver().Timer1_Action();
        const QScrollBar* bar = w.tab(0).controls().TextAreaDecode->verticalScrollBar();
        // The maximum must be above 0, so the text overflows and a pane left at the top (value 0)
        // differs from one at the end.
        EXPECT_GT(bar->maximum(), 0) << autoScroll;
        EXPECT_EQ(bar->value(), autoScroll ? bar->maximum() : 0) << autoScroll;
    }
}

TEST_F(Window1PollingTest, AutoScrollLeavesAPaneScrolledUpWhereTheUserPutIt) {
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "line " + std::to_string(i) + "\n";
    // One round of new text as in the test above: tick, handle pending events, tick.
    const auto tick = [&](Window1& w) {
        w.receiver().Timer1_Action();
        QApplication::processEvents();
        w.receiver().Timer1_Action();
    };
    settings().prefsAutoScrollMessagesWindows = true;
    Window1& w = openWindow(1);
    QScrollBar* bar = w.tab(0).controls().TextAreaDecode->verticalScrollBar();
    queueText(0, lines);
    tick(w);
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), bar->maximum());

    // Scrolled up: neither quiet ticks nor new text move the view.
    const int readingPlace = bar->maximum() / 2;
    bar->setValue(readingPlace);
    tick(w);
    EXPECT_EQ(bar->value(), readingPlace);
    const int maximumBefore = bar->maximum();
    queueText(0, lines);
    tick(w);
    EXPECT_GT(bar->maximum(), maximumBefore);
    EXPECT_EQ(bar->value(), readingPlace);

    // Scrolled back down: the view follows the new text again.
    bar->setValue(bar->maximum());
    const int endBefore = bar->maximum();
    queueText(0, lines);
    tick(w);
    EXPECT_GT(bar->maximum(), endBefore);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(Window1PollingTest, TitleShowsTheUtcClock) {
    Window1& w = openWindow(1);
    // Before the first tick the title still holds its default; the tick reads the fixture's clock,
    // not the system time.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled"));
    clock.set(utc(0, 0, 0));
    w.receiver().Timer1_Action();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kestrun 00:00:00 UTC"));
}

// The format quotes the angle brackets as literal text around HHmm. Both decoders get a device, so
// each pane takes the stamps, which are appended with nothing between them. The 12:00:40 tick only
// schedules 12:01:00; the 12:01:00 tick prints <1201> and schedules 12:06:00; the 12:05:59 tick is
// before due and adds nothing.
TEST_F(Window1PollingTest, PeriodicTimestampsFollowTheirSchedule) {
    settings().prefsDatePrintInterval = 5.0;
    settings().prefsDateFormatString = QStringLiteral("'<'HHmm'>'");
    Window1& w = openWindow(2);
    selectDevice(w, 0);
    selectDevice(w, 1);
    const struct {
        QDateTime now;
        QDateTime nextDue;
        const char* paneText;  // of both panes after the tick
    } ticks[] = {
        {utc(12, 0, 40), utc(12, 1, 0), ""},
        {utc(12, 0, 59), utc(12, 1, 0), ""},
        {utc(12, 1, 0), utc(12, 6, 0), "<1201>"},
        {utc(12, 5, 59), utc(12, 6, 0), "<1201>"},
        {utc(12, 6, 0), utc(12, 11, 0), "<1201><1206>"},
    };
    for (const auto& t : ticks) {
        clock.set(t.now);
        w.receiver().Timer1_Action();
        EXPECT_DOUBLE_EQ(w.receiver().nextPrintTimestamp(), utcSeconds(t.nextDue)) << t.now.toString().toStdString();
        for (int d = 0; d < 2; ++d)
            EXPECT_EQ(w.tab(d).controls().TextAreaDecode->toPlainText(), QString::fromLatin1(t.paneText))
                << d << " " << t.now.toString().toStdString();
    }
}

TEST_F(Window1PollingTest, NoIntervalNeverSchedules) {
    settings().prefsDatePrintInterval = 0.0;
    Window1& w = openWindow(1);
    w.receiver().Timer1_Action();
    // An interval of 0 leaves the due time at 0, which means nothing is scheduled.
    EXPECT_EQ(w.receiver().nextPrintTimestamp(), 0.0);
}

// The one-second action fetches the library's diagnostic text into a buffer of kSyslogBufferBytes.
// The same data pointer after the second fetch shows the buffer is kept rather than made again,
// while get_syslog_text is still called each time.
TEST_F(Window1PollingTest, DiagnosticTextBufferIsMadeOnce) {
    Window1& w = openWindow(1);
    testlib_Reset();
    w.receiver().Timer1Second_Action();
    const char* first = w.receiver().syslogMB().data();
    w.receiver().Timer1Second_Action();
    EXPECT_EQ(w.receiver().syslogMB().size(), Receiver::kSyslogBufferBytes);
    EXPECT_EQ(w.receiver().syslogMB().data(), first);
    EXPECT_EQ(testlibCalls(), (std::vector<std::string>{"get_syslog_text()", "get_syslog_text()"}));
}

// The library's diagnostic lines go to Qt's logging; those of start-up (the
// first fetch) only when asked for, so that a start stays quiet.
TEST_F(Window1PollingTest, DiagnosticLinesGoToTheLog) {
    // The handler is a plain function pointer and cannot capture, so the lines go to a static
    // list, which is cleared first.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context,
                                                                const QString& message) {
        // Keeps only info messages of the library's category, so other logging from the window
        // does not disturb the check.
        if (type == QtInfoMsg && qstrcmp(context.category, "kestrun.library") == 0)
            lines.append(message);
    });
    Window1& w = openWindow(1);
    testlib_QueueSyslog("2026-12-12 12:00:40 UTC started 1 decoders\n");
    w.receiver().Timer1Second_Action();
    testlib_QueueSyslog("2026-12-12 12:00:41 UTC decoder 0: locked\n2026-12-12 12:00:42 UTC decoder 0: lock lost\n");
    w.receiver().Timer1Second_Action();
    // Restores the earlier handler, so later tests log as before.
    qInstallMessageHandler(previous);
    // The start-up line from the first fetch is absent, and each fetched line is logged on its own
    // without its newline.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("2026-12-12 12:00:41 UTC decoder 0: locked"),
                                  QStringLiteral("2026-12-12 12:00:42 UTC decoder 0: lock lost")}));
}

// A library call that fails is told once, in the pane of its decoder or, for
// a call that concerns every decoder, in the status bar; not at every tick
// nor at every repetition of the call.
TEST_F(Window1PollingTest, AFailedLibraryCallIsToldOnce) {
    const auto tick = [](Window1& w) { w.receiver().Timer1_Action(); };
    const struct {
        const char* call;
        bool inThePane;
        std::function<void(Window1&)> again;  // makes the call once more, or ticks after an open-only call
        bool openOnly = false;
    } cases[] = {
        {"SetSitorBAudioDisplayBuf", true, tick, true},
        {"GetSitorBToneData", true, tick},
        {"SetSitorBAGCOffset", true, tick},
        {"GetSitorBStatus", true, tick},
        {"GetAcarsInputVolume", true, tick},
        {"ReadAcarsDecodeText", true, tick},
        {"SetInputGain", true, [](Window1& w) { w.receiver().channel(0).SetInputGainLevel(0.5); }},
        {"StopSitorBSoundInput", true, [](Window1& w) { w.receiver().channel(0).SetSoundInputDevice(); }},
        {"AbortSitorBRecordingDecode", true, [](Window1& w) { w.FileAbortDecodingFile_Action(); }},
        {"CreateSitorBBackgroundThread", false, tick, true},
        {"SetSitorBCenterFrequency", false, tick},
        {"BuildSoundDeviceList", false, [](Window1& w) { w.receiver().GetSoundDevices(); }},
        {"get_syslog_text", false, [](Window1& w) { w.receiver().Timer1Second_Action(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        testlib_Reset();
        // testlib_SetResult fails the named call. Status and volume come from their own tables, so
        // GetSitorBStatus and GetAcarsInputVolume get -1 there; in every other case they get 0 and
        // stay quiet.
        testlib_SetResult(c.call, -1);
        setStatus(0, {std::string(c.call) == "GetSitorBStatus" ? -1 : 0});
        testlib_SetVolume(0, std::string(c.call) == "GetAcarsInputVolume" ? -1 : 0);
        Window1& w = openWindow(1);
        c.again(w);
        c.again(w);
        const std::vector<std::string> calls = testlibCalls();
        // The call must really have been repeated (at least twice, or once for calls made only
        // while the window opens), so that a single line proves the repeat was not told.
        EXPECT_GE(std::count_if(calls.begin(), calls.end(),
                                [&](const std::string& call) { return call.rfind(std::string(c.call) + "(", 0) == 0; }),
                  c.openOnly ? 1 : 2);
        const QString line = QStringLiteral("The signal library refused %1 (result -1)").arg(QString::fromLatin1(c.call));
        const QString pane = w.tab(0).controls().TextAreaDecode->toPlainText();
        if (c.inThePane) {
            EXPECT_EQ(pane, line + QStringLiteral("\n"));
        } else {
            EXPECT_TRUE(pane.isEmpty()) << pane.toStdString();
            EXPECT_EQ(w.statusBar()->currentMessage(), line);
            // Clearing the message and repeating the call checks that the status bar is not filled
            // again.
            w.statusBar()->clearMessage();
            c.again(w);
            EXPECT_TRUE(w.statusBar()->currentMessage().isEmpty()) << "told again";
        }
    }
}

TEST_F(Window1PollingTest, ClickOnTheStatusLineCopiesIt) {
    Window1& w = openWindow(1);
    setStatus(0, {0, 0, 0, 0, 5, 40, 0});
    w.receiver().Timer1_Action();
    // Cleared first, so the clipboard text can only come from the click.
    QApplication::clipboard()->clear();
    QTest::mouseClick(w.tab(0).controls().LabelStatus, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Searching Err: 5  40 secs"));
}

}  // namespace
