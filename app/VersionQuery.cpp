#include "app/VersionQuery.h"

#include "common/NumberPattern.h"
#include "common/TextNumber.h"

#include <QRegularExpression>
#include <QStringList>

VersionQueryFields versionQueryFields(int programNumber, int major, int minor, int bug,
                                      std::int64_t lastUpdateCheckVersion, int osMajor, int osMinor) {
    VersionQueryFields f;
    f.os = QStringLiteral("M");
    f.osVersion = formatNumber(osMajor, QStringLiteral("00")) + formatNumber(osMinor, QStringLiteral("00"));
    f.version = QString::number(major) + QString::number(minor) + QString::number(bug);
    if (double(lastUpdateCheckVersion) > numericValueOfText(f.version))
        f.version = QString::number(lastUpdateCheckVersion);
    f.programNumber = formatNumber(programNumber, QStringLiteral("0000"));

    f.programNumber.truncate(4);
    f.version.truncate(3);
    f.os.truncate(1);
    f.osVersion.truncate(4);
    return f;
}

OsVersion osVersionOf(const QString& productVersion) {
    const QStringList parts = productVersion.split(QLatin1Char('.'));
    OsVersion v;
    v.major = int(wholePart(numericValueOfText(parts.value(0))));
    v.minor = int(wholePart(numericValueOfText(parts.value(1))));
    return v;
}

namespace {

// At most four groups of at most four digits, separated by single dots, such
// as 1.0.1: the dotless number then has at most 16 digits and fits the stored
// skipped version, and a hostile word can neither fill the offer nor wrap.
bool looksLikeVersion(const QString& word) {
    static const QRegularExpression version(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,4}(\\.[0-9]{1,4}){0,3}")));
    return version.match(word).hasMatch();
}

// The version's groups without their leading zeros, joined without dots:
// 1.0.1 and 01.00.001 both give 101, so that a skipped version is stored in
// the form the query carries.
std::int64_t dotlessNumber(const QString& version) {
    QString dotless;
    for (const QString& group : version.split(QLatin1Char('.')))
        dotless += QString::number(group.toInt());
    return dotless.toLongLong();
}

// Servers commonly end the body with a line end.
QString withoutTrailingWhiteSpace(QString word) {
    qsizetype end = word.size();
    while (end > 0 && word.at(end - 1).isSpace())
        --end;
    word.truncate(end);
    return word;
}

}  // namespace

VersionReply parseVersionReply(const QString& body) {
    const qsizetype blank = body.indexOf(QLatin1Char(' '));
    const QString word = withoutTrailingWhiteSpace(blank < 0 ? body : body.left(blank));
    // "LATEST", an empty body, an error or login page: nothing to offer.
    if (!looksLikeVersion(word))
        return {};
    return {true, word, dotlessNumber(word)};
}

QString updateOfferMessage(const QString& version) {
    return QStringLiteral("A new version of this program, ") + version +
           QStringLiteral(", is now available. Would you like your web browser to open the download page so you "
                          "can get a copy?");
}
