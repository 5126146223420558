#include "ui/Window1.h"

#include "app/App.h"
#include "messages/DecodeStartCode.h"
#include "messages/DecoderLogs.h"
#include "messages/TextAreaPane.h"
#include "messages/TextColorStateMachine.h"
#include "messages/TimeStamp.h"
#include "ui/DecodeTextArea.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>

// Decoded text: colouring, header expansion, timestamps, pane commands, logs.
// The rules live in messages/; these methods hand them the window's state.

namespace {

bool isDecoder(const Window1& window, int decoder) {
    return decoder >= 0 && decoder < window.numberDecoders && decoder < window.paneCount();
}

TextAreaPane paneOf(Window1& window, int decoder) {
    return TextAreaPane(*window.TextAreaDecode(decoder)->document());
}

// A log that failed says so once, in its decoder's pane and not in the log.
void showLogNotice(Window1& window, int decoder, const QString& notice) {
    if (!notice.isEmpty())
        paneOf(window, decoder).append(notice, App::instance().prefsTextColor);
}

// One decoder's pane, log and timestamps as the message-text rules see them.
class WindowTextOutput final : public DecoderTextOutput {
public:
    WindowTextOutput(Window1& window, int decoder)
        : window_(window), decoder_(decoder), pane_(paneOf(window, decoder)) {}

    DecoderPane& pane() override { return pane_; }
    void LogDecode(const QString& text) override { window_.LogDecode(decoder_, text); }
    void AddTimeStamp() override { window_.AddTimeStamp(decoder_); }

private:
    Window1& window_;
    int decoder_;
    TextAreaPane pane_;
};

}  // namespace

void Window1::TextColorStateMachine(int decoder, const QString& text) {
    if (!isDecoder(*this, decoder))
        return;
    const TextAreaPane::OneEdit edit(*TextAreaDecode(decoder)->document());
    WindowTextOutput output(*this, decoder);
    NoteRecordingText(decoder, text);
    messages::TextColorStateMachine(pane(decoder).bufferedDecodedText, text, App::instance(), output);
    showLogNotice(*this, decoder, decoderLogs.flush(decoder));
}

void Window1::DecodeStartCode(int decoder) {
    if (!isDecoder(*this, decoder))
        return;
    WindowTextOutput output(*this, decoder);
    messages::DecodeStartCode(pane(decoder).bufferedDecodedText, App::instance(), output);
}

void Window1::AddTimeStamp(int decoder) {
    if (!isDecoder(*this, decoder))
        return;
    WindowTextOutput output(*this, decoder);
    messages::AddTimeStamp(SoundInputPopupMenu(decoder)->currentText(), clock, App::instance(),
                           output);
}

void Window1::PrintTimeStamp(int decoder) {
    AddTimeStamp(decoder);
    if (isDecoder(*this, decoder))
        showLogNotice(*this, decoder, decoderLogs.flush(decoder));
}

void Window1::LogDecode(int decoder, const QString& text) {
    const QString notice = decoderLogs.write(decoder, text);
    if (isDecoder(*this, decoder))
        showLogNotice(*this, decoder, notice);
}

bool Window1::EditClearAllDecodes_Action() {
    for (int decoder = 0; decoder < numberDecoders; ++decoder)
        paneOf(*this, decoder).clear();
    return true;
}

bool Window1::EditClearDecodes_Action() {
    const int decoder = SelectedDecoder();
    if (decoder >= 0)
        paneOf(*this, decoder).clear();
    return true;
}

bool Window1::EditCopyDecodedText_Action() {
    const int decoder = SelectedDecoder();
    if (decoder >= 0)
        QGuiApplication::clipboard()->setText(paneOf(*this, decoder).text());
    return true;
}

bool Window1::EditLockControls_Action() {
    QAction* item = MainMenuBar::instance().Item(QStringLiteral("EditLockControls"));
    const bool locked = !item->isChecked();
    MainMenuBar::SetCheckMark(item, locked);
    App::instance().prefsLockControls = locked;
    SetControlsLock();
    return true;
}

bool Window1::FileStartLoggingThisDecoder_Action() {
    const App& app = App::instance();
    const int decoder = SelectedDecoder();
    if (decoder < 0)
        return true;
    if (!app.loggingDirectory) {
        if (!decoderLogs.isLogging(decoder))
            showLogNotice(*this, decoder, messages::noLoggingFolderNotice());
        return true;
    }
    showLogNotice(*this, decoder, decoderLogs.start(decoder, *app.loggingDirectory, TextFieldFreq(decoder)->text()));
    return true;
}

bool Window1::FileStopLoggingThisDecoder_Action() {
    const int decoder = SelectedDecoder();
    if (decoder >= 0)
        showLogNotice(*this, decoder, decoderLogs.stop(decoder));
    return true;
}

bool Window1::FileSetLoggingDirectory_Action() {
    App& app = App::instance();
    const QString folder = QFileDialog::getExistingDirectory(this);
    if (folder.isEmpty()) {
        app.loggingDirectory.reset();
        app.prefsLoggingDirectoryPath.clear();
    } else {
        app.loggingDirectory = folder;
        app.prefsLoggingDirectoryPath = QDir::toNativeSeparators(folder);
    }
    return true;
}
