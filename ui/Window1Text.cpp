#include "ui/Window1.h"

#include "messages/DecoderLogs.h"
#include "settings/SettingsStore.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>

// Decoded text and the commands on it: each decoder's text goes through its channel.

namespace {

bool isDecoder(const Window1& window, int decoder) {
    return decoder >= 0 && decoder < window.numberDecoders();
}

}  // namespace

void Window1::TextColorStateMachine(int decoder, const QString& text) {
    if (isDecoder(*this, decoder))
        channel(decoder).WriteDecodedText(text);
}

void Window1::DecodeStartCode(int decoder) {
    if (isDecoder(*this, decoder))
        channel(decoder).WriteStartCodeExpansion();
}

// The same as the periodic timestamp: written and flushed to the log.
void Window1::AddTimeStamp(int decoder) { PrintTimeStamp(decoder); }

void Window1::PrintTimeStamp(int decoder) {
    if (isDecoder(*this, decoder))
        channel(decoder).WriteTimeStamp();
}

// Only a decoder with a pane can have started a log.
void Window1::LogDecode(int decoder, const QString& text) {
    if (isDecoder(*this, decoder))
        channel(decoder).logText(text);
}

bool Window1::EditClearAllDecodes_Action() {
    for (int decoder = 0; decoder < numberDecoders(); ++decoder)
        channel(decoder).ClearText();
    return true;
}

bool Window1::EditClearDecodes_Action() {
    const int decoder = SelectedDecoder();
    if (decoder >= 0)
        channel(decoder).ClearText();
    return true;
}

bool Window1::EditCopyDecodedText_Action() {
    const int decoder = SelectedDecoder();
    if (decoder >= 0)
        QGuiApplication::clipboard()->setText(channel(decoder).Text());
    return true;
}

bool Window1::EditLockControls_Action() {
    QAction* item = MainMenuBar::instance().Item(QStringLiteral("EditLockControls"));
    const bool locked = !item->isChecked();
    MainMenuBar::SetCheckMark(item, locked);
    settings_.prefsLockControls = locked;
    SetControlsLock();
    return true;
}

bool Window1::FileStartLoggingThisDecoder_Action() {
    const int decoder = SelectedDecoder();
    if (decoder < 0)
        return true;
    DecoderChannel& owner = channel(decoder);
    if (!settings_.loggingDirectory) {
        if (!owner.IsLogging())
            owner.ShowNotice(messages::noLoggingFolderNotice());
        return true;
    }
    owner.StartLog(*settings_.loggingDirectory);
    return true;
}

bool Window1::FileStopLoggingThisDecoder_Action() {
    const int decoder = SelectedDecoder();
    if (decoder >= 0)
        channel(decoder).StopLog();
    return true;
}

bool Window1::FileSetLoggingDirectory_Action() {
    const QString folder = QFileDialog::getExistingDirectory(this);
    if (folder.isEmpty()) {
        settings_.loggingDirectory.reset();
        settings_.prefsLoggingDirectoryPath.clear();
    } else {
        settings_.loggingDirectory = folder;
        settings_.prefsLoggingDirectoryPath = QDir::toNativeSeparators(folder);
    }
    return true;
}
