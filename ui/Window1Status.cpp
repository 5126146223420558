#include "ui/Window1.h"

#include "decoding/ClockTitle.h"
#include "settings/SettingsStore.h"

#include <QStatusBar>

// What the receiver tells that concerns the whole window: the clock in the
// title, failed library calls and the recordings' progress in the status bar.

void Window1::FollowReceiver() {
    connect(&receiver_, &Receiver::ticked, this, [this](const QDateTime& now) {
        setWindowTitle(clockTitle(now));
        ReportTimestampPattern();
    });
    connect(&receiver_, &Receiver::libraryCallFailed, this,
            [this](const QString& line) { statusBar()->showMessage(line); });
    connect(&receiver_, &Receiver::recordingStatusShown, this,
            [this](const QString& text, int timeoutMs) { statusBar()->showMessage(text, timeoutMs); });
    connect(&receiver_, &Receiver::recordingStatusCleared, this, [this] { statusBar()->clearMessage(); });
}

void Window1::ReportTimestampPattern() {
    const QString before = timestampPattern_.notice();
    if (!timestampPattern_.check(settings_.prefsDateFormatString, settings_.prefsDateLocalString))
        return;
    if (!timestampPattern_.notice().isEmpty())
        statusBar()->showMessage(timestampPattern_.notice());
    else if (statusBar()->currentMessage() == before)
        statusBar()->clearMessage();
}
