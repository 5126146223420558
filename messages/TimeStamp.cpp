#include "messages/TimeStamp.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <optional>

namespace messages {

namespace {

icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// The time formatted in UTC, or nothing when the formatter refuses the
// pattern (letters that are no date field, such as the T of "UTC").
std::optional<QString> formatted(const QDateTime& time, const QString& pattern, const QString& localeId) {
    UErrorCode status = U_ZERO_ERROR;
    // An empty identifier takes the fixed English locale rather than whatever
    // the environment's default happens to be.
    const icu::Locale locale(localeId.isEmpty() ? "en_US_POSIX" : localeId.toUtf8().constData());
    icu::SimpleDateFormat format(toIcu(pattern), locale, status);
    if (U_FAILURE(status))
        return std::nullopt;
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    icu::UnicodeString text;
    format.format(UDate(time.toMSecsSinceEpoch()), text, nullptr, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return fromIcu(text);
}

}  // namespace

QString FormatTimeStamp(const QDateTime& time, const QString& pattern, const QString& localeId) {
    if (pattern.isEmpty())
        return QString();
    return formatted(time, pattern, localeId).value_or(QString());
}

bool TimeStampPatternRefused(const QString& pattern, const QString& localeId) {
    return !pattern.isEmpty() && !formatted(QDateTime::fromSecsSinceEpoch(0), pattern, localeId);
}

void AddTimeStamp(const QString& inputRow, const UtcClock& clock, const SettingsStore& settings,
                  DecoderTextOutput& output) {
    if (inputRow == kNotUsedInput)
        return;
    const QString stamp =
        FormatTimeStamp(clock.now(), settings.prefsDateFormatString, settings.prefsDateLocalString);
    if (stamp.isEmpty())
        return;
    output.textPane().append(stamp, settings.prefsDateColor);
    output.logText(stamp);
}

}  // namespace messages
