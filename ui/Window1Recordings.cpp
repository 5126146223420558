#include "ui/Window1.h"

#include "app/App.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "messages/FileNameStartTime.h"
#include "messages/RecordingQueue.h"
#include "messages/TextAreaPane.h"
#include "ui/DecodeTextArea.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

// The queue of WAV recordings, handed to the signal library in parts of at
// most an hour, one part at a time.

namespace {

messages::RecordingQueueState recordingQueue(Window1& w) {
    return {w.fileDecodeFiles, w.stillDecodingState, w.decodeFilePosition,
            w.decodeFileBytesToRead, w.filePartString, w.processingFileStartTime};
}

// Appended without a colour of its own and outside the log and the code
// colouring, so it never counts as decoded text.
void appendInformationLine(DecodeTextArea* area, const QString& line) {
    TextAreaPane(*area->document()).appendPlain(line + QLatin1Char('\n'));
}

void abortDecoding(Window1& w, bool allFiles) {
    const int selected = w.SelectedDecoder();
    if (selected < 0)
        return;
    if (allFiles)
        w.fileDecodeFiles.clear();
    else if (w.decodeFilePosition > 0 && !w.fileDecodeFiles.isEmpty())
        w.fileDecodeFiles.removeFirst();  // the rest of a recording decoded in parts goes with it
    // The playing part is stopped on its own decoder, whichever pane is selected.
    const bool partWithLibrary = w.stillDecodingState >= 2 && w.decodingFileDecoder >= 0;
    w.signalLibrary.AbortSitorBRecordingDecode(partWithLibrary ? w.decodingFileDecoder : selected);
    w.stillDecodingState = 0;
    w.decodeFilePosition = 0;
}

}  // namespace

bool Window1::FileDecodeAudioFile_Action() {
    if (SelectedDecoder() < 0) {
        QMessageBox box(this);
        box.setText(QStringLiteral("Please select a decoder pane"));
        box.exec();
        return true;
    }
    QFileDialog dialog(this, QStringLiteral("Select audio WAVE file(s)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(App::instance().wavType.displayName);
    if (dialog.exec() == QDialog::Accepted)
        fileDecodeFiles += dialog.selectedFiles();
    return true;
}

bool Window1::FileAbortDecodingFile_Action() {
    abortDecoding(*this, false);
    return true;
}

bool Window1::FileAbortDecodingAllFiles_Action() {
    abortDecoding(*this, true);
    return true;
}

void Window1::DecodeNextAudioFile() {
    const int decoder = SelectedDecoder();
    if (decoder < 0)
        return;  // the next part waits until a decoder pane is selected
    messages::RecordingQueueState queue = recordingQueue(*this);
    const double now = double(clock.now().toMSecsSinceEpoch()) / 1000.0;
    if (const auto part = messages::prepareNextPart(queue, now))
        DecodeAudioFile(part->file, decoder, processingFileStartTime, part->offset, part->length);
}

void Window1::DecodeAudioFile(const QString& file, std::int64_t decoder, double startTime, std::uint64_t position,
                              std::uint64_t byteCount) {
    const QString name = QFileInfo(file).fileName();
    QString mode;
    bool found = false;
    const std::uint64_t namedStart = GetStartTimestampAndMode(name, mode, found);
    const auto part = messages::readPartHandOver(file, position, byteCount, found ? namedStart : std::uint64_t(startTime));
    if (!part) {
        stillDecodingState = 0;  // refused; the queue goes on at the next tick
        return;
    }
    if (App::instance().prefsDisplayDecodingFileText)
        appendInformationLine(TextAreaDecode[decoder], QStringLiteral("Decoding File ") + name + filePartString);
    const std::int64_t result = signalLibrary.DecodeSitorBAudio(std::int64_t(part->samples.size()), part->samples.data(),
                                                                part->sampleRate, decoder, std::int64_t(part->startTime));
    decodingFileDecoder = decoder;
    stillDecodingState = result < 0 ? 0 : 2;
}

void Window1::FinishPlayedRecordingPart(int decoder, std::int32_t total, std::int32_t position) {
    if (stillDecodingState == 3 && decoder == decodingFileDecoder && total > 0 && position >= total)
        stillDecodingState = 0;
}

std::uint64_t Window1::GetStartTimestampAndMode(const QString& fileName, QString& mode, bool& found) {
    const messages::FileNameStartTime start =
        messages::startTimeFromFileName(fileName, std::uint64_t(clock.now().toSecsSinceEpoch()));
    mode = start.mode;
    found = start.found;
    return start.unixSeconds;
}

std::int64_t Window1::GetMonthNumber(const QString& monthAbbreviation) {
    return messages::monthNumber(monthAbbreviation);
}
