#include "messages/TimeStampPattern.h"

#include "messages/TimeStamp.h"

#include <unicode/dtfmtsym.h>

#include <algorithm>

namespace messages {

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A letter the formatter reads as a date field; every other ASCII letter
// outside quotes makes it refuse the pattern.
bool isDateField(QChar c) {
    static const QString fields = QString::fromUtf16(icu::DateFormatSymbols::getPatternUChars());
    return fields.contains(c);
}

// Whether a run of letters reads as date fields run together, such as
// "ddTHH": it holds a date field doubled ("dd", "HH"). Otherwise it is
// taken for a word, such as "UTC".
bool holdsDoubledField(QStringView run) {
    for (qsizetype i = 1; i < run.size(); ++i) {
        if (run[i] == run[i - 1] && isDateField(run[i]))
            return true;
    }
    return false;
}

// Builds a pattern, putting pieces of text in single quotes. A quoted piece
// that directly follows quoted text joins it: "'at'" and "T" give "'atT'",
// not "'at''T'", which would read as an apostrophe.
class QuotingPattern {
public:
    void keep(QStringView text, bool closesQuote) {
        result_ += text;
        afterQuote_ = closesQuote;
    }
    void quote(QStringView text) {
        if (afterQuote_)
            result_.chop(1);
        else
            result_ += QLatin1Char('\'');
        result_ += text;
        result_ += QLatin1Char('\'');
        afterQuote_ = true;
    }
    // A run of letters outside quotes: a word holding a letter that is no
    // date field is quoted whole; among date fields run together, only the
    // letters that are none.
    void letters(QStringView run) {
        const bool text = std::any_of(run.begin(), run.end(), [](QChar c) { return !isDateField(c); });
        if (!text || !holdsDoubledField(run)) {
            text ? quote(run) : keep(run, false);
            return;
        }
        for (qsizetype start = 0; start < run.size();) {
            const bool field = isDateField(run[start]);
            qsizetype end = start;
            while (end < run.size() && isDateField(run[end]) == field)
                ++end;
            field ? keep(run.mid(start, end - start), false) : quote(run.mid(start, end - start));
            start = end;
        }
    }
    const QString& result() const { return result_; }

private:
    QString result_;
    bool afterQuote_ = false;
};

// The pattern with its text in single quotes: " HH:mm:ss UTC" gives
// " HH:mm:ss 'UTC'", "ddTHH" gives "dd'T'HH". What is quoted already, and
// "''" (an apostrophe, inside quotes or out), stay as they are.
QString quotedText(const QString& pattern) {
    QuotingPattern out;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = QStringView(pattern).mid(i);
        qsizetype length = 1;
        if (rest.startsWith(u"''")) {
            length = 2;
            out.keep(rest.left(length), false);
        } else if (rest.front() == QLatin1Char('\'')) {
            quoted = !quoted;
            out.keep(rest.left(length), !quoted);
        } else if (quoted || !isAsciiLetter(rest.front())) {
            out.keep(rest.left(length), false);
        } else {
            while (length < rest.size() && isAsciiLetter(rest[length]))
                ++length;
            out.letters(rest.left(length));
        }
        i += length;
    }
    return out.result();
}

}  // namespace

QString TimeStampPatternNotice(const QString& pattern, const QString& localeId) {
    if (!TimeStampPatternRefused(pattern, localeId))
        return QString();
    // Joined, not filled in with arg(): the pattern may hold "%1" itself.
    return QStringLiteral("No timestamps: the Timestamp String \"") + pattern +
           QStringLiteral("\" is not a valid pattern. Put text in single quotes: \"") + quotedText(pattern) +
           QLatin1Char('"');
}

bool TimeStampPatternWatch::check(const QString& pattern, const QString& localeId) {
    if (seen_ && pattern == pattern_ && localeId == localeId_)
        return false;
    seen_ = true;
    pattern_ = pattern;
    localeId_ = localeId;
    QString notice = TimeStampPatternNotice(pattern, localeId);
    if (notice == notice_)
        return false;
    notice_ = std::move(notice);
    return true;
}

}  // namespace messages
