#include "ui/Window1.h"

#include "settings/SettingsStore.h"

#include <QFileDialog>
#include <QMessageBox>

// The window's side of the recordings: the menu commands; the receiver
// plays them.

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
        receiver_.recordings().queue().append(dialog.selectedFiles());
    return true;
}

bool Window1::FileAbortDecodingFile_Action() {
    receiver_.recordings().abort(SelectedDecoder(), messages::RecordingQueue::Abort::File);
    return true;
}

bool Window1::FileAbortDecodingAllFiles_Action() {
    receiver_.recordings().abort(SelectedDecoder(), messages::RecordingQueue::Abort::AllFiles);
    return true;
}
