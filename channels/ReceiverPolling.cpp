#include "channels/Receiver.h"

#include "common/UtcClock.h"
#include "decoding/LibraryLog.h"
#include "decoding/PeriodicTimestamps.h"
#include "decoding/SignalLibrary.h"
#include "settings/SettingsStore.h"

#include <algorithm>

void Receiver::Timer1_Action() {
    for (int d = 0; d < channelCount(); ++d) {
        UpdateDecoder(d);
        DoAFC(d);
    }

    const QDateTime now = clock_.now();

    if (recordings_.queue().readyForNextPart())
        DecodeNextAudioFile();

    const PeriodicTimestampStep step =
        periodicTimestampStep(settings_.prefsDatePrintInterval, now, nextPrintTimestamp_);
    if (step.printNow) {
        for (const auto& channel : channels_)
            channel->WriteTimeStamp();
    }
    nextPrintTimestamp_ = step.nextDue;
    emit ticked(now);
}

void Receiver::Timer1Second_Action() { ClearSyslogBuffer(); }

// The library's diagnostic text goes to the log, line by line; the channels
// learn of their inputs' trouble from the status block.
void Receiver::ClearSyslogBuffer() {
    if (syslogMB_.empty())
        syslogMB_.assign(kSyslogBufferBytes, 0);
    const std::int64_t length = library_.get_syslog_text(syslogMB_.data());
    ReportLibraryResult(QStringLiteral("get_syslog_text"), length);
    // The first fetch holds what the enumeration of devices and the start of
    // the decoders said.
    logLibraryText(syslogMB_.data(), std::min<std::int64_t>(length, std::int64_t(syslogMB_.size())), !syslogFetched_);
    syslogFetched_ = true;
}

void Receiver::ReportLibraryResult(const QString& call, std::int64_t result) {
    const QString line = libraryFailures_.note(call, result, library_);
    if (!line.isEmpty())
        emit libraryCallFailed(line);
}

void Receiver::UpdateDecoder(int decoder) { FollowStatus(decoder, channel(decoder).Poll()); }

void Receiver::UpdateDecoderStatus(int decoder) { FollowStatus(decoder, channel(decoder).UpdateDecoderStatus()); }

void Receiver::FollowStatus(int decoder, const std::optional<DecoderStatus>& status) {
    if (status && decoder == 0)  // every block tells the same of the device list
        FollowSoundDevices(*status);
}
