#pragma once

#include <QLoggingCategory>

#include <cstdint>

// The signal library's diagnostic lines go out under this category, so that
// they reach the terminal or the journal: its own lines (refused calls,
// devices that stop or come back, lock, recordings) as info. The chatter of
// ALSA and JACK, which every device enumeration stirs up, and what start-up
// gave are debug, off unless asked for, so that a start stays quiet.
// QT_LOGGING_RULES="kestrun.library=false" silences them all,
// "kestrun.library.debug=true" shows the rest too.
Q_DECLARE_LOGGING_CATEGORY(lcLibrary)

// Logs each line of the library's diagnostic text, `length` bytes of UTF-8;
// empty lines and a missing text or negative length log nothing. `startUp`:
// the text gathered while the application started.
void logLibraryText(const char* text, std::int64_t length, bool startUp);
