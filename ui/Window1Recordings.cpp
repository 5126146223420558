#include "ui/Window1.h"

#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "messages/FileNameStartTime.h"
#include "messages/RecordingPartLoader.h"
#include "messages/RecordingQueue.h"
#include "messages/RecordingStatusText.h"
#include "settings/SettingsStore.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>

#include <algorithm>
#include <optional>
#include <utility>

// The queue of recordings, handed to the signal library in parts of at most
// an hour, one part at a time. Each part is checked, read, converted and
// handed over on the loader's thread; the window hears of the check and of
// the end through its event loop.

// The part under way, from the moment it starts being read until it has played out.
struct RecordingPlayback {
    RecordingPlayback(messages::RecordingPartLoader::Finished finished,
                      messages::RecordingPartLoader::CheckDone checked)
        : loader(std::move(finished), std::move(checked)) {}

    messages::RecordingPartLoader loader;
    std::uint64_t job = 0;  // the loader's job the window waits for; 0 when none
    std::int64_t decoder = -1;
    QString fileName;
    QString partText;
    bool lastPart = false;   // the file ends with this part
    int channel = 0;         // the channel read: 0 left, 1 right
    bool textFound = false;  // the library gave text for the file
    bool endedEarly = false;  // the file ended within the part: nothing of it follows
};

namespace {

// An outcome stays while more files wait; after the last file it clears itself.
constexpr int kLastOutcomeMilliseconds = 10000;

}  // namespace

void Window1::ShowRecordingOutcome(messages::RecordingOutcome outcome, const QString& fileName,
                                   const QString& reason) {
    const bool queueDone = recordingQueue_.files().isEmpty();
    statusBar()->showMessage(messages::recordingOutcomeText(outcome, fileName, reason),
                               queueDone ? kLastOutcomeMilliseconds : 0);
}

void Window1::RefuseRecording(int decoder, const QString& fileName, const QString& reason) {
    if (decoder >= 0 && decoder < numberDecoders())
        tab(decoder).ShowInformationLine(QStringLiteral("Refused File ") + fileName + QStringLiteral(": ") + reason);
    ShowRecordingOutcome(messages::RecordingOutcome::Refused, fileName, reason);
}

void Window1::RecordingFileChecked(const messages::RecordingPartLoader::Checked& checked) {
    RecordingPlayback& playback = *recordingPlayback_;
    if (checked.job != playback.job || !checked.check.info || checked.part.frames == 0)
        return;  // aborted meanwhile, or refused once the job has ended
    recordingQueue_.partChecked(checked.part);
    playback.partText = recordingQueue_.partText();
    playback.lastPart = checked.part.isLast();
    if (checked.check.info->channels < 2)
        playback.channel = 0;  // a mono recording's one channel
    if (settings_.prefsDisplayDecodingFileText && playback.decoder < numberDecoders())
        tab(int(playback.decoder))
            .ShowInformationLine(QStringLiteral("Decoding File ") + playback.fileName + playback.partText);
    statusBar()->showMessage(messages::recordingReadingText(playback.fileName, playback.partText));
}

void Window1::RecordingPartFinished(const messages::RecordingPartLoader::Result& result) {
    RecordingPlayback& playback = *recordingPlayback_;
    if (result.job != playback.job)
        return;  // aborted meanwhile
    playback.job = 0;
    if (!result.error.isEmpty() || result.handOver < 0) {
        const QString reason = result.error.isEmpty() ? QStringLiteral("refused by the signal library") : result.error;
        recordingQueue_.partRefused();
        RefuseRecording(int(playback.decoder), playback.fileName, reason);
        return;
    }
    if (result.endedEarly) {  // said once the part has played out, after its text
        recordingQueue_.fileEndedEarly();
        playback.lastPart = true;
        playback.endedEarly = true;
    }
    recordingQueue_.partHandedOver(playback.decoder);
}

RecordingPlayback& Window1::Playback() {
    if (!recordingPlayback_) {
        recordingPlayback_ = std::make_shared<RecordingPlayback>(
            [this](const messages::RecordingPartLoader::Result& r) {
                QMetaObject::invokeMethod(this, [this, r] { RecordingPartFinished(r); }, Qt::QueuedConnection);
            },
            [this](const messages::RecordingPartLoader::Checked& c) {
                QMetaObject::invokeMethod(this, [this, c] { RecordingFileChecked(c); }, Qt::QueuedConnection);
            });
    }
    return *recordingPlayback_;
}

void Window1::AbortDecoding(bool allFiles) {
    const int selected = SelectedDecoder();
    if (selected < 0)
        return;
    RecordingPlayback& playback = Playback();
    playback.loader.cancel();  // nothing of a part still being read reaches the library
    playback.job = 0;
    using Abort = messages::RecordingQueue::Abort;
    const bool partUnderway = recordingQueue_.abort(allFiles ? Abort::AllFiles : Abort::File);
    // The part under way is stopped on its own decoder, whichever pane is
    // selected; the library may hold it before the window has heard so.
    const bool partHasDecoder = partUnderway && playback.decoder >= 0;
    library_.AbortSitorBRecordingDecode(partHasDecoder ? playback.decoder : selected);
    if (partUnderway)
        ShowRecordingOutcome(messages::RecordingOutcome::Aborted, playback.fileName);
    else if (recordingQueue_.files().isEmpty())
        statusBar()->clearMessage();
}


bool Window1::FileDecodeAudioFile_Action() {
    if (SelectedDecoder() < 0) {
        QMessageBox box(this);
        box.setText(QStringLiteral("Please select a decoder pane"));
        box.exec();
        return true;
    }
    QFileDialog dialog(this, QStringLiteral("Select audio WAVE file(s)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // The first filter, the one shown at first, takes every file the
    // recording reader reads.
    dialog.setNameFilters({QStringLiteral("Sound Files (*.wav *.flac *.rf64)"), settings_.wavType.displayName,
                           QStringLiteral("FLAC File (*.flac)"), QStringLiteral("All Files (*)")});
    if (dialog.exec() == QDialog::Accepted)
        recordingQueue_.append(dialog.selectedFiles());
    return true;
}

bool Window1::FileAbortDecodingFile_Action() {
    AbortDecoding(false);
    return true;
}

bool Window1::FileAbortDecodingAllFiles_Action() {
    AbortDecoding(true);
    return true;
}

void Window1::DecodeNextAudioFile() {
    const int decoder = SelectedDecoder();
    if (decoder < 0)
        return;  // the next part waits until a decoder pane is selected
    const double now = double(clock_.now().toMSecsSinceEpoch()) / 1000.0;
    if (const std::optional<messages::QueuedPart> next = recordingQueue_.takeNextPart(now))
        DecodeAudioFile(next->file, decoder, recordingQueue_.fileStartTime(), next->first, 0);
}

// Starts the part's job: the file is checked, read and handed over on the
// loader's thread, which tells the window what it found (RecordingFileChecked) and
// how the part ended (RecordingPartFinished).
void Window1::DecodeAudioFile(const QString& file, std::int64_t decoder, double startTime, std::uint64_t position,
                              std::uint64_t byteCount) {
    const QString name = QFileInfo(file).fileName();
    QString mode;
    bool found = false;
    const std::uint64_t namedStart = GetStartTimestampAndMode(name, mode, found);

    RecordingPlayback& playback = Playback();
    playback.decoder = decoder;
    playback.fileName = name;
    playback.endedEarly = false;
    if (position == 0)
        playback.textFound = false;
    // The menu, not the saved setting: with a saved device missing at start
    // the menu shows "Left" whatever was saved. A decoder without a pane
    // reads the left channel; the library refuses its number.
    const bool hasTab = decoder >= 0 && decoder < numberDecoders();
    playback.channel = hasTab ? std::max(0, tab(int(decoder)).ChannelRow()) : 0;
    statusBar()->showMessage(messages::recordingReadingText(name, {}));
    SignalLibrary& library = library_;
    playback.job = playback.loader.start(
        {file, position, byteCount, playback.channel, found ? namedStart : std::uint64_t(startTime)},
        [&library, decoder](const std::vector<std::int16_t>& samples, std::int64_t sampleRate,
                            std::uint64_t startUnixSeconds) {
            return library.DecodeSitorBAudio(std::int64_t(samples.size()), samples.data(), sampleRate, decoder,
                                             std::int64_t(startUnixSeconds));
        });
}

void Window1::NoteRecordingText(int decoder, const QString& text) {
    if (!recordingPlayback_ || recordingQueue_.isIdle() || decoder != recordingPlayback_->decoder)
        return;
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); }))
        recordingPlayback_->textFound = true;
}

void Window1::FinishPlayedRecordingPart(int decoder, std::int32_t total, std::int32_t position) {
    if (!recordingQueue_.isPlayingOn(decoder) || total <= 0)
        return;
    RecordingPlayback& playback = Playback();
    if (position < total) {
        statusBar()->showMessage(messages::recordingPlaybackText(playback.fileName, playback.partText, total, position));
        return;
    }
    // The text decoded since this tick's read: the end of a part reaches the
    // pane before anything of the next part or file.
    ReadDecodedText(decoder);
    recordingQueue_.partPlayedOut();
    if (!playback.lastPart)
        return;
    if (playback.endedEarly) {
        RefuseRecording(decoder, playback.fileName, QStringLiteral("ended early"));
        return;
    }
    if (playback.textFound) {
        ShowRecordingOutcome(messages::RecordingOutcome::Decoded, playback.fileName);
        return;
    }
    // Nothing was in tune, or the channel was silent: say where it was looked
    // for, in the pane too, so that the outcome outlasts the next file's status.
    const double centreHz = double(settings_.prefsCenterFreq);
    if (decoder >= 0 && decoder < numberDecoders())
        tab(decoder).ShowInformationLine(messages::noTextFoundLine(playback.fileName, centreHz, playback.channel));
    ShowRecordingOutcome(messages::RecordingOutcome::NoTextFound, playback.fileName,
                messages::noTextFoundReason(centreHz, playback.channel));
}

std::uint64_t Window1::GetStartTimestampAndMode(const QString& fileName, QString& mode, bool& found) {
    const messages::FileNameStartTime start =
        messages::startTimeFromFileName(fileName, std::uint64_t(clock_.now().toSecsSinceEpoch()));
    mode = start.mode;
    found = start.found;
    return start.unixSeconds;
}

std::int64_t Window1::GetMonthNumber(const QString& monthAbbreviation) {
    return messages::monthNumber(monthAbbreviation);
}

void Window1::CancelRecordingHandOver() {
    if (!recordingPlayback_)
        return;
    recordingPlayback_->loader.cancel();
    recordingPlayback_->job = 0;
    recordingQueue_.cancelPart();
}
