#include "channels/RecordingPlayer.h"

#include "common/UtcClock.h"
#include "decoding/DecoderStatus.h"
#include "decoding/SignalLibrary.h"
#include "messages/FileNameStartTime.h"
#include "settings/SettingsStore.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// An outcome stays while more files wait; after the last file it clears itself.
constexpr int kLastOutcomeMilliseconds = 10000;

}  // namespace

RecordingPlayer::RecordingPlayer(SignalLibrary& library, const UtcClock& clock, const SettingsStore& settings,
                                 Host& host, QObject& events)
    : library_(library),
      clock_(clock),
      settings_(settings),
      host_(host),
      loader_(
          [this, &events](const messages::RecordingPartLoader::Result& r) {
              QMetaObject::invokeMethod(&events, [this, r] { partFinished(r); }, Qt::QueuedConnection);
          },
          [this, &events](const messages::RecordingPartLoader::Checked& c) {
              QMetaObject::invokeMethod(&events, [this, c] { fileChecked(c); }, Qt::QueuedConnection);
          }) {}

void RecordingPlayer::showOutcome(messages::RecordingOutcome outcome, const QString& fileName,
                                  const QString& reason) {
    const bool queueDone = queue_.files().isEmpty();
    host_.showRecordingStatus(messages::recordingOutcomeText(outcome, fileName, reason),
                                queueDone ? kLastOutcomeMilliseconds : 0);
}

void RecordingPlayer::refuse(int decoder, const QString& fileName, const QString& reason) {
    host_.showRecordingLine(decoder, QStringLiteral("Refused File ") + fileName + QStringLiteral(": ") + reason);
    showOutcome(messages::RecordingOutcome::Refused, fileName, reason);
}

void RecordingPlayer::fileChecked(const messages::RecordingPartLoader::Checked& checked) {
    if (checked.job != part_.job || !checked.check.info || checked.part.frames == 0)
        return;  // aborted meanwhile, or refused once the job has ended
    queue_.partChecked(checked.part);
    part_.partText = queue_.partText();
    part_.lastPart = checked.part.isLast();
    if (checked.check.info->channels < 2)
        part_.channel = 0;  // a mono recording's one channel
    if (settings_.prefsDisplayDecodingFileText)
        host_.showRecordingLine(int(part_.decoder),
                                  QStringLiteral("Decoding File ") + part_.fileName + part_.partText);
    host_.showRecordingStatus(messages::recordingReadingText(part_.fileName, part_.partText), 0);
}

void RecordingPlayer::partFinished(const messages::RecordingPartLoader::Result& result) {
    if (result.job != part_.job)
        return;  // aborted meanwhile
    part_.job = 0;
    if (!result.error.isEmpty() || result.handOver < 0) {
        const QString reason = result.error.isEmpty() ? QStringLiteral("refused by the signal library") : result.error;
        queue_.partRefused();
        refuse(int(part_.decoder), part_.fileName, reason);
        return;
    }
    if (result.endedEarly) {  // said once the part has played out, after its text
        queue_.fileEndedEarly();
        part_.lastPart = true;
        part_.endedEarly = true;
    }
    queue_.partHandedOver(part_.decoder);
}

void RecordingPlayer::abort(int selectedDecoder, messages::RecordingQueue::Abort which) {
    if (selectedDecoder < 0)
        return;
    loader_.cancel();  // nothing of a part still being read reaches the library
    part_.job = 0;
    const bool partUnderway = queue_.abort(which);
    // The part under way is stopped on its own decoder, whichever pane is
    // selected; the library may hold it before the receiver has heard so.
    const bool partHasDecoder = partUnderway && part_.decoder >= 0;
    const int stopped = int(partHasDecoder ? part_.decoder : selectedDecoder);
    host_.reportRecordingCall(stopped, QStringLiteral("AbortSitorBRecordingDecode"),
                                library_.AbortSitorBRecordingDecode(stopped));
    if (partUnderway)
        showOutcome(messages::RecordingOutcome::Aborted, part_.fileName);
    else if (queue_.files().isEmpty())
        host_.clearRecordingStatus();
}

void RecordingPlayer::decodeNextFile(int selectedDecoder) {
    if (selectedDecoder < 0)
        return;  // the next part waits until a decoder pane is selected
    const double now = double(clock_.now().toMSecsSinceEpoch()) / 1000.0;
    if (const std::optional<messages::QueuedPart> next = queue_.takeNextPart(now))
        decodePart(next->file, selectedDecoder, queue_.fileStartTime(), next->first, 0);
}

// Starts the part's job: the file is checked, read and handed over on the
// loader's thread, which tells the player what it found (fileChecked) and
// how the part ended (partFinished).
void RecordingPlayer::decodePart(const QString& file, std::int64_t decoder, double startTime,
                                 std::uint64_t position, std::uint64_t byteCount) {
    const QString name = QFileInfo(file).fileName();
    const messages::FileNameStartTime named =
        messages::startTimeFromFileName(name, std::uint64_t(clock_.now().toSecsSinceEpoch()));

    part_.decoder = decoder;
    part_.fileName = name;
    part_.endedEarly = false;
    if (position == 0)
        part_.textFound = false;
    // The menu, not the saved setting: with a saved device missing at start
    // the menu shows "Left" whatever was saved. A decoder without a pane
    // reads the left channel; the library refuses its number.
    part_.channel = std::max(0, host_.recordingChannelRow(int(decoder)));
    host_.showRecordingStatus(messages::recordingReadingText(name, {}), 0);
    SignalLibrary& library = library_;
    part_.job = loader_.start(
        {file, position, byteCount, part_.channel, named.found ? named.unixSeconds : std::uint64_t(startTime)},
        [&library, decoder](const std::vector<std::int16_t>& samples, std::int64_t sampleRate,
                            std::uint64_t startUnixSeconds) {
            return library.DecodeSitorBAudio(std::int64_t(samples.size()), samples.data(), sampleRate, decoder,
                                             std::int64_t(startUnixSeconds));
        });
}

void RecordingPlayer::followPlayback(int decoder, const DecoderStatus& status) {
    if (status.playbackInProgress())
        queue_.playbackReported();
    finishPlayedPart(decoder, status);
}

void RecordingPlayer::finishPlayedPart(int decoder, const DecoderStatus& status) {
    if (!queue_.isPlayingOn(decoder) || status.total <= 0)
        return;
    if (status.recordingGaveText)
        part_.textFound = true;
    if (status.position < status.total) {
        host_.showRecordingStatus(
            messages::recordingPlaybackText(part_.fileName, part_.partText, status.total, status.position), 0);
        return;
    }
    // The text decoded since this tick's read: the end of a part reaches the
    // pane before anything of the next part or file.
    host_.readRecordingText(decoder);
    queue_.partPlayedOut();
    if (!part_.lastPart)
        return;
    if (part_.endedEarly) {
        refuse(decoder, part_.fileName, QStringLiteral("ended early"));
        return;
    }
    if (part_.textFound) {
        showOutcome(messages::RecordingOutcome::Decoded, part_.fileName);
        return;
    }
    // Nothing was in tune, or the channel was silent: say where it was looked
    // for, in the pane too, so that the outcome outlasts the next file's status.
    const double centreHz = double(settings_.prefsCenterFreq);
    host_.showRecordingLine(decoder, messages::noTextFoundLine(part_.fileName, centreHz, part_.channel));
    showOutcome(messages::RecordingOutcome::NoTextFound, part_.fileName,
                messages::noTextFoundReason(centreHz, part_.channel));
}

void RecordingPlayer::cancelHandOver() {
    loader_.cancel();
    part_.job = 0;
    queue_.cancelPart();
}
