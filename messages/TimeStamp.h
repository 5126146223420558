#pragma once

#include "common/UtcClock.h"
#include "messages/DecoderTextOutput.h"
#include "settings/SettingsStore.h"

#include <QDateTime>
#include <QString>

namespace messages {

// The input-menu row of a decoder that takes no audio; such a decoder gets
// no timestamps.
inline const QString kNotUsedInput = QStringLiteral("Not Used");

// Formats the time in UTC with a Unicode date pattern ("yyyy-MM-dd HH:mm")
// and a locale identifier ("en_GB"; empty selects "en_US_POSIX"). An
// empty or unusable pattern gives an empty text.
QString FormatTimeStamp(const QDateTime& time, const QString& pattern, const QString& localeId);

// Whether the formatter refuses the pattern, so that no timestamp can be
// printed with it; an empty pattern is not refused, it prints nothing.
bool TimeStampPatternRefused(const QString& pattern, const QString& localeId);

// Appends the current UTC time, formatted with the timestamp settings, to the
// pane in the timestamp colour and logs it; nothing for a decoder whose input
// row is "Not Used" or when the formatted text is empty.
void AddTimeStamp(const QString& inputRow, const UtcClock& clock, const SettingsStore& settings,
                  DecoderTextOutput& output);

}  // namespace messages
