/*
 * Links the File menu's recording commands and the recording player to the window. Decoding needs
 * a selected decoder pane. Chosen files are appended to the recordings queue, which the polling
 * timer works through part by part via DecodeNextAudioFile. Aborts, start-time parsing and month
 * lookup are handed to recordings_ and the messages helpers. Output for a decoder in range goes to
 * its pane. Out-of-range notices are dropped, and out-of-range call results go to the window's
 * status bar.
 */
#include "ui/Window1.h"

#include "common/UtcClock.h"
#include "messages/FileNameStartTime.h"
#include "settings/SettingsStore.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>

// The window's side of the recordings: the menu commands, and what the
// recording player shows in the status bar and the panes.

bool Window1::FileDecodeAudioFile_Action() {
    // SelectedDecoder is -1 on a tab that is not a decoder pane, so the user is asked to pick one
    // and no dialog opens.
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
        recordings_.queue().append(dialog.selectedFiles());
    return true;
}

bool Window1::FileAbortDecodingFile_Action() {
    // The selected decoder, possibly -1, is passed through and recordings_ decides what to abort.
    recordings_.abort(SelectedDecoder(), messages::RecordingQueue::Abort::File);
    return true;
}

bool Window1::FileAbortDecodingAllFiles_Action() {
    recordings_.abort(SelectedDecoder(), messages::RecordingQueue::Abort::AllFiles);
    return true;
}

void Window1::DecodeNextAudioFile() { recordings_.decodeNextFile(SelectedDecoder()); }

void Window1::DecodeAudioFile(const QString& file, std::int64_t decoder, double startTime, std::uint64_t position,
                              std::uint64_t byteCount) {
    recordings_.decodePart(file, decoder, startTime, position, byteCount);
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

void Window1::showRecordingStatus(const QString& text, int timeoutMs) { statusBar()->showMessage(text, timeoutMs); }

void Window1::clearRecordingStatus() { statusBar()->clearMessage(); }

void Window1::showRecordingLine(int decoder, const QString& line) {
    // Lines for a decoder outside the current count are dropped.
    if (decoder >= 0 && decoder < numberDecoders())
        channel(decoder).ShowNotice(line);
}

int Window1::recordingChannelRow(int decoder) const {
    // Returns -1 for a decoder outside the current count.
    return decoder >= 0 && decoder < numberDecoders() ? channel(decoder).ChannelRow() : -1;
}

void Window1::readRecordingText(int decoder) { channel(decoder).ReadDecodedText(); }

void Window1::reportRecordingCall(int decoder, const QString& call, std::int64_t result) {
    // A result for an out-of-range decoder is still reported, but in the window's status bar.
    if (decoder >= 0 && decoder < numberDecoders())
        channel(decoder).ReportLibraryResult(call, result);
    else
        ReportLibraryResult(call, result);
}
