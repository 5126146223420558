#pragma once

#include "messages/DecoderTextOutput.h"
#include "settings/SettingsStore.h"

#include <QString>
#include <QStringView>

namespace messages {

// The subject text that a header's subject letter selects; an undecided
// letter ("*") selects "unknown subject".
QString StartCodeSubject(QStringView letter);

// The readable header built from the window's last four characters: station
// letter, subject letter and the two characters of the serial number. An
// undecided station letter ("*") shows as "?"; the serial characters are
// shown as they are, "*" included.
QString StartCodeExpansion(QStringView window);

// Appends the expansion of the header in the window to the pane in the
// start-code colour and logs it.
void DecodeStartCode(QStringView window, const SettingsStore& settings, DecoderTextOutput& output);

}  // namespace messages
