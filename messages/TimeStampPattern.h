#pragma once

#include <QString>

namespace messages {

// What the listener is told about a timestamp pattern the formatter refuses,
// so that no timestamp is printed: the pattern, and what to put in single
// quotes. Letters that are no date field (the T and C of " HH:mm:ss UTC")
// must be quoted; when quoting the words that hold them makes the pattern
// valid, the text shows it so (" HH:mm:ss 'UTC'"). Empty for a pattern the
// formatter takes, and for an empty one.
QString TimeStampPatternNotice(const QString& pattern, const QString& localeId);

// Tells of a refused timestamp pattern once. check() looks at the pattern
// and locale when they differ from the last ones it saw, and returns true
// when what is to be said changed; notice() is then the text to show, or
// empty when the pattern is fine again.
class TimeStampPatternWatch {
public:
    bool check(const QString& pattern, const QString& localeId);
    const QString& notice() const { return notice_; }

private:
    bool seen_ = false;
    QString pattern_;
    QString localeId_;
    QString notice_;
};

}  // namespace messages
