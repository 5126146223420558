#include "ui/Window1.h"

#include "common/UtcClock.h"
#include "decoding/ClockTitle.h"
#include "decoding/DecoderStatus.h"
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
    nextPrintTimestamp_ = step.nextDue;
    ReportTimestampPattern();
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

void Window1::Timer1Second_Action() { ClearSyslogBuffer(); }

// The library's diagnostic text goes to the log, line by line; the panes
// learn of their inputs' trouble from the status block.
void Window1::ClearSyslogBuffer() {
    if (syslogMB_.empty())
        syslogMB_.assign(kSyslogBufferBytes, 0);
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

void Window1::UpdateDecoder(int decoder) {
    const std::int64_t level = library_.GetAcarsInputVolume(decoder);
    tab(decoder).ReportLibraryResult(QStringLiteral("GetAcarsInputVolume"), level);
    tab(decoder).ShowVolume(level);

    ReadDecodedText(decoder);

    tab(decoder).RefreshGraphs();

    UpdateDecoderStatus(decoder);

    tab(decoder).TrimAndFollowText();
}

void Window1::ReadDecodedText(int decoder) {
    if (textBuf_.empty())
        textBuf_.assign(kTextBufferBytes, 0);
    const std::int64_t read = library_.ReadAcarsDecodeText(textBuf_.data(), std::int64_t(textBuf_.size()), decoder);
    tab(decoder).ReportLibraryResult(QStringLiteral("ReadAcarsDecodeText"), read);
    const std::int64_t count = std::min<std::int64_t>(read, std::int64_t(textBuf_.size()));
    if (count > 0)
        TextColorStateMachine(decoder, QString::fromUtf8(textBuf_.data(), qsizetype(count)));
}

void Window1::UpdateDecoderStatus(int decoder) {
    std::array<std::uint8_t, DecoderStatus::kBufferBytes> total{};
    std::array<std::uint8_t, DecoderStatus::kBufferBytes> position{};
    std::array<std::uint8_t, DecoderStatus::kBufferBytes> block{};
    const std::int64_t result = library_.GetSitorBStatus(decoder, total.data(), position.data(), block.data());
    tab(decoder).ReportLibraryResult(QStringLiteral("GetSitorBStatus"), result);
    if (result < 0)
        return;

    const DecoderStatus status = DecoderStatus::fromBuffers(total.data(), position.data(), block.data());
    recordings_.followPlayback(decoder, status);
    tab(decoder).ShowStatus(status);
    ReportInputState(decoder, status.input);
    if (decoder == 0)  // every block tells the same of the device list
        FollowSoundDevices(status);
}

bool Window1::LabelStatus_MouseDown(int index, int x, int y) { return tab(index).LabelStatus_MouseDown(x, y); }
