#include "messages/DecodeStartCode.h"

#include "messages/Characters.h"

namespace messages {

namespace {

struct Subject {
    QStringView letter;
    QStringView text;
};

constexpr Subject kSubjects[] = {
    {u"A", u"Navigational warning"},
    {u"B", u"Meteorological warning"},
    {u"C", u"Ice report"},
    {u"D", u"Search and rescue information"},
    {u"E", u"Meteorological forecast"},
    {u"F", u"Pilot service message"},
    {u"G", u"Decca message"},
    {u"H", u"Loran message"},
    {u"I", u"Omega message"},
    {u"J", u"Satnav message"},
    {u"K", u"Other electronic navaid message"},
    {u"L", u"Additional navigational message"},
    {u"V", u"Notice to fishermen"},
    {u"Z", u"No message on hand (QRU)"},
};

// W, X, Y and every letter not listed above.
constexpr QStringView kOtherSubject = u"Special services";

// The decoder prints "*" for a character it could not decide. Such a
// character names nothing: no station and no subject that was not received.
constexpr QStringView kUndecided = u"*";
constexpr QStringView kUndecidedStation = u"?";
constexpr QStringView kUndecidedSubject = u"unknown subject";

// The header characters, one per element; missing ones are empty.
QString headerCharacter(QStringView header, qsizetype index) {
    qsizetype pos = 0;
    for (qsizetype i = 0; i < index && pos < header.size(); ++i)
        pos += characterSizeAt(header, pos);
    if (pos >= header.size())
        return QString();
    return header.mid(pos, characterSizeAt(header, pos)).toString();
}

}  // namespace

QString StartCodeSubject(QStringView letter) {
    if (letter == kUndecided)
        return kUndecidedSubject.toString();
    for (const Subject& subject : kSubjects) {
        if (subject.letter == letter)
            return subject.text.toString();
    }
    return kOtherSubject.toString();
}

QString StartCodeExpansion(QStringView window) {
    const QString header = lastCharacters(window, 4);
    const QString station = headerCharacter(header, 0);
    return QStringLiteral(" Station: ") + (station == kUndecided ? kUndecidedStation.toString() : station) +
           QStringLiteral(" - ") +
           StartCodeSubject(headerCharacter(header, 1)) + QLatin1Char(' ') + headerCharacter(header, 2) +
           headerCharacter(header, 3) + QStringLiteral("   ");
}

void DecodeStartCode(QStringView window, const SettingsStore& settings, DecoderTextOutput& output) {
    const QString expansion = StartCodeExpansion(window);
    output.textPane().append(expansion, settings.prefsStartCodeColor);
    output.logText(expansion);
}

}  // namespace messages
