/*
 * Menu handlers for the main window's Edit and File commands: clearing and copying decoded text,
 * locking the controls, and starting, stopping and placing decoder logs. Commands on one decoder
 * find it through SelectedDecoder and do nothing when it gives -1, that is when no decoder tab is
 * selected. Every handler returns true.
 */
#include "ui/Window1.h"

#include "messages/DecoderLogs.h"
#include "settings/SettingsStore.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>

// The commands on decoded text and logs: each decoder's text and log belong to its channel.

bool Window1::EditClearAllDecodes_Action() {
    for (int decoder = 0; decoder < numberDecoders(); ++decoder)
        receiver_.channel(decoder).ClearText();
    return true;
}

bool Window1::EditClearDecodes_Action() {
    const int decoder = SelectedDecoder();
    if (decoder >= 0)
        receiver_.channel(decoder).ClearText();
    return true;
}

bool Window1::EditCopyDecodedText_Action() {
    const int decoder = SelectedDecoder();
    if (decoder >= 0)
        QGuiApplication::clipboard()->setText(receiver_.channel(decoder).Text());
    return true;
}

bool Window1::EditLockControls_Action() {
    QAction* item = MainMenuBar::instance().Item(QStringLiteral("EditLockControls"));
    // The new lock state is the opposite of the item's current check mark, so each call toggles it
    // and stores the result as the preference.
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
    DecoderChannel& owner = receiver_.channel(decoder);
    // With no logging folder chosen, a decoder that is not already logging gets a notice instead
    // of a log; one already logging is left as it is.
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
        receiver_.channel(decoder).StopLog();
    return true;
}

bool Window1::FileSetLoggingDirectory_Action() {
    const QString folder = QFileDialog::getExistingDirectory(this);
    // A cancelled dialog gives an empty string, which clears both the folder and its saved path,
    // so starting a log then only shows the notice.
    if (folder.isEmpty()) {
        settings_.loggingDirectory.reset();
        settings_.prefsLoggingDirectoryPath.clear();
    } else {
        settings_.loggingDirectory = folder;
        // The preference keeps the path with the platform's separators, while loggingDirectory
        // keeps the form the dialog returned.
        settings_.prefsLoggingDirectoryPath = QDir::toNativeSeparators(folder);
    }
    return true;
}
