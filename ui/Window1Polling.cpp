/*
 * Runs the window's periodic work. Timer1_Action polls each decoder and its AFC, refreshes the
 * clock title, hands the next recording part to the decoder when the queue is ready, prints
 * timestamps in every pane when the period comes due, and rechecks the timestamp pattern.
 * Timer1Second_Action passes the library's diagnostic text to the log. Failed library calls appear
 * in the status bar through ReportLibraryResult.
 */
#include "ui/Window1.h"

#include "common/UtcClock.h"
#include "decoding/ClockTitle.h"
#include "decoding/LibraryLog.h"
#include "decoding/PeriodicTimestamps.h"
#include "decoding/SignalLibrary.h"
#include "settings/SettingsStore.h"

#include <QStatusBar>

#include <algorithm>

void Window1::Timer1_Action() {
    for (int d = 0; d < numberDecoders(); ++d) {
        UpdateDecoder(d);
        DoAFC(d);
    }

    // One clock reading serves both the title and the timestamp step, so the two agree within a
    // tick.
    const QDateTime now = clock_.now();
    setWindowTitle(clockTitle(now));

    if (recordings_.queue().readyForNextPart())
        DecodeNextAudioFile();

    const PeriodicTimestampStep step =
        periodicTimestampStep(settings_.prefsDatePrintInterval, now, nextPrintTimestamp_);
    if (step.printNow) {
        for (int d = 0; d < numberDecoders(); ++d)
            PrintTimeStamp(d);
    }
    // The next due time is stored on every tick, whether or not anything was printed.
    nextPrintTimestamp_ = step.nextDue;
    ReportTimestampPattern();
}

void Window1::ReportTimestampPattern() {
    // The old notice is kept so the status bar is cleared only if it still shows that notice, and
    // a message shown since then is left alone.
    const QString before = timestampPattern_.notice();
    if (!timestampPattern_.check(settings_.prefsDateFormatString, settings_.prefsDateLocalString))
        return;
    if (!timestampPattern_.notice().isEmpty())
        statusBar()->showMessage(timestampPattern_.notice());
    else if (statusBar()->currentMessage() == before)
        statusBar()->clearMessage();
}

void Window1::Timer1Second_Action() { ClearSyslogBuffer(); }

// The library's diagnostic text goes to the log, line by line; the panes
// learn of their inputs' trouble from the status block.
void Window1::ClearSyslogBuffer() {
    // The buffer is allocated and zero-filled on the first call, then reused.
    if (syslogMB_.empty())
        syslogMB_.assign(kSyslogBufferBytes, 0);
    // The reported length may exceed the buffer, so it is clamped to the buffer size before
    // logging.
    const std::int64_t length = library_.get_syslog_text(syslogMB_.data());
    ReportLibraryResult(QStringLiteral("get_syslog_text"), length);
    // The first fetch holds what the enumeration of devices and the start of
    // the decoders said.
    logLibraryText(syslogMB_.data(), std::min<std::int64_t>(length, std::int64_t(syslogMB_.size())), !syslogFetched_);
    syslogFetched_ = true;
}

void Window1::ReportLibraryResult(const QString& call, std::int64_t result) {
    const QString line = libraryFailures_.note(call, result, library_);
    if (!line.isEmpty())
        statusBar()->showMessage(line);
}

void Window1::UpdateDecoder(int decoder) { FollowStatus(decoder, channel(decoder).Poll()); }

void Window1::UpdateDecoderStatus(int decoder) { FollowStatus(decoder, channel(decoder).UpdateDecoderStatus()); }

void Window1::FollowStatus(int decoder, const std::optional<DecoderStatus>& status) {
    // Only decoder 0's status drives the device list, so the same list is not processed once per
    // pane.
    if (status && decoder == 0)  // every block tells the same of the device list
        FollowSoundDevices(*status);
}

bool Window1::LabelStatus_MouseDown(int index, int x, int y) { return tab(index).LabelStatus_MouseDown(x, y); }
