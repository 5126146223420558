#pragma once

#include "messages/DecoderTextOutput.h"
#include "settings/SettingsStore.h"

#include <QString>

namespace messages {

// Characters a decoder's window of recent characters holds.
inline constexpr qsizetype kRecentCharacters = 9;

// Runs one poll's text of a decoder through its window of the last nine
// received characters. Each character is logged, appended in the text
// colour, and an end code ("NNNN", "ZZZZ") or a start code with its header
// ("ZCZC" + five characters) is recoloured, followed by the header expansion
// and timestamps as the settings ask. The window is kept by the caller for
// the whole run; settings are read afresh for every character.
void TextColorStateMachine(QString& window, const QString& text, const SettingsStore& settings,
                           DecoderTextOutput& output);

}  // namespace messages
