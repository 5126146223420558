#pragma once

#include "reference/SkedEntry.h"

#include <QByteArray>

#include <cstddef>
#include <vector>

// Schedule files: records end at LF, fields are split at TAB, no quoting.
// An HF record has exactly 5 fields (kHz, UTC HHMM, callsign, country,
// location); an MF record has those and then the station ID and the NAVAREA
// label, 7 in all. A record with any other count is not an entry.

struct SkedReadOutcome {
    std::size_t accepted = 0;
    std::size_t skipped = 0;  // records with the wrong field count, blank ones included
};

// Append one entry per accepted record to `entries`, in file order; what is
// already there stays.
SkedReadOutcome appendHfEntries(const QByteArray& text, std::vector<SkedEntryClass>& entries);
SkedReadOutcome appendMfEntries(const QByteArray& text, std::vector<SkedEntryClass>& entries);
