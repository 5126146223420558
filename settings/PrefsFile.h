#pragma once

#include "settings/SettingsStore.h"

#include <QByteArray>
#include <QString>

// The settings file: one sequential little-endian record of 42 items that
// carries every saved property of the store from one run to the next (the
// items are listed in PrefsItems.h).

// The values a first start uses when there is no settings file; every other
// property is left as it is.
void applyPrefsDefaults(SettingsStore& store);

// The file's bytes for the store's current values.
QByteArray writePrefsBytes(const SettingsStore& store);

struct PrefsReadResult {
    bool complete = false;   // all 42 items were present
    qsizetype bytesUsed = 0; // bytes taken by the items read
};

// Reads the items in order into the store, applying the load rules. Data that
// ends early leaves the items read so far in place and gives every later
// property its first-start default.
PrefsReadResult readPrefsBytes(const QByteArray& bytes, SettingsStore& store);

// The folder "Kestrun NAVTEX" in the per-user data location, or empty when the
// platform has none.
QString prefsFolderPath();
QString prefsFilePath(const QString& folderPath);

enum class PrefsReadOutcome {
    Loaded,       // the file was read
    Defaults,     // no file: the first-start defaults were set
    CouldNotOpen, // the file exists but cannot be opened: the first-start defaults were set
    Damaged,      // the data ended early: the properties past the end start from their defaults
};

// A file that could not be read whole is copied beside itself before the next
// save replaces it, so that what it still holds is not lost.
QString damagedPrefsCopyPath(const QString& folderPath);

struct PrefsDamagedCopy {
    bool kept = false;
    QString reason; // why the copy could not be made, in the system's words
};

// For CouldNotOpen and Damaged, copy (when given) says whether the copy was kept.
PrefsReadOutcome readPrefsFile(const QString& folderPath, SettingsStore& store, PrefsDamagedCopy* copy = nullptr);

// The line that tells the user about a CouldNotOpen or Damaged read.
QString prefsDamagedText(PrefsReadOutcome outcome, const PrefsDamagedCopy& copy);

enum class PrefsWriteOutcome {
    Written,
    CouldNotWrite, // the previous file, if any, is left as it was
};

// On failure, reason (when given) receives why, in the system's words.
PrefsWriteOutcome writePrefsFile(const QString& folderPath, const SettingsStore& store, QString* reason = nullptr);
