#include "ui/Window1.h"

#include "common/UtcClock.h"
#include "decoding/ClockTitle.h"
#include "decoding/DecoderStatus.h"
#include "decoding/PeriodicTimestamps.h"
#include "decoding/SignalLibrary.h"
#include "settings/SettingsStore.h"

#include <algorithm>

void Window1::Timer1_Action() {
    for (int d = 0; d < numberDecoders(); ++d) {
        UpdateDecoder(d);
        DoAFC(d);
    }

    const QDateTime now = clock_.now();
    setWindowTitle(clockTitle(now));

    if (recordingQueue.state == 0 && !recordingQueue.files.isEmpty())
        DecodeNextAudioFile();

    const PeriodicTimestampStep step =
        periodicTimestampStep(settings_.prefsDatePrintInterval, now, nextPrintTimestamp_);
    if (step.printNow) {
        for (int d = 0; d < numberDecoders(); ++d)
            PrintTimeStamp(d);
    }
    nextPrintTimestamp_ = step.nextDue;
}

void Window1::Timer1Second_Action() { ClearSyslogBuffer(); }

// The library's diagnostic text is fetched so that it does not pile up;
// the panes learn of their inputs' trouble from the status block instead.
void Window1::ClearSyslogBuffer() {
    if (syslogMB_.empty())
        syslogMB_.assign(kSyslogBufferBytes, 0);
    signalLibrary.get_syslog_text(syslogMB_.data());
}

void Window1::UpdateDecoder(int decoder) {
    const std::int64_t level = signalLibrary.GetAcarsInputVolume(decoder);
    tab(decoder).ShowVolume(level);

    if (textBuf.empty())
        textBuf.assign(kTextBufferBytes, 0);
    const std::int64_t count =
        std::min<std::int64_t>(signalLibrary.ReadAcarsDecodeText(textBuf.data(), std::int64_t(textBuf.size()), decoder),
                               std::int64_t(textBuf.size()));
    if (count > 0)
        TextColorStateMachine(decoder, QString::fromUtf8(textBuf.data(), qsizetype(count)));

    tab(decoder).RefreshGraphs();

    UpdateDecoderStatus(decoder);

    tab(decoder).TrimAndFollowText();
}

void Window1::UpdateDecoderStatus(int decoder) {
    std::array<std::uint8_t, DecoderStatus::kBufferBytes> total{};
    std::array<std::uint8_t, DecoderStatus::kBufferBytes> position{};
    std::array<std::uint8_t, DecoderStatus::kBufferBytes> block{};
    if (signalLibrary.GetSitorBStatus(decoder, total.data(), position.data(), block.data()) < 0)
        return;

    const DecoderStatus status = DecoderStatus::fromBuffers(total.data(), position.data(), block.data());
    if (status.playbackInProgress() && recordingQueue.state == 2)
        recordingQueue.state = 3;
    FinishPlayedRecordingPart(decoder, status.total, status.position);
    tab(decoder).ShowStatus(status);
    ReportInputState(decoder, status.input);
}

bool Window1::LabelStatus_MouseDown(int index, int x, int y) { return tab(index).LabelStatus_MouseDown(x, y); }
