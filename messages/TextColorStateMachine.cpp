#include "messages/TextColorStateMachine.h"

#include "messages/Characters.h"
#include "messages/DecodeStartCode.h"

namespace messages {

namespace {

const QString kStartCode = QStringLiteral("ZCZC");
const QString kEndCodes[] = {QStringLiteral("NNNN"), QStringLiteral("ZZZZ")};
constexpr qsizetype kEndCodeLength = 4;

}  // namespace

void TextColorStateMachine(QString& window, const QString& text, const SettingsStore& settings,
                           DecoderTextOutput& output) {
    if (text.isEmpty())
        return;
    for (qsizetype count = characterCount(window); count < kRecentCharacters; ++count)
        window += QLatin1Char(' ');

    for (qsizetype pos = 0; pos < text.size();) {
        const qsizetype size = characterSizeAt(text, pos);
        const QString character = text.mid(pos, size);
        pos += size;

        window = withoutFirstCharacter(window) + character;
        output.logText(character);
        DecoderPane& pane = output.textPane();
        pane.append(character, settings.prefsTextColor);

        for (const QString& endCode : kEndCodes) {
            if (!window.endsWith(endCode))
                continue;
            pane.colourLast(kEndCodeLength, settings.prefsEndCodeColor);
            if (settings.prefsTimestampStartCode)
                output.appendTimeStamp();
        }

        if (window.startsWith(kStartCode)) {
            pane.colourLast(kRecentCharacters, settings.prefsStartCodeColor);
            if (settings.prefsDecodeStartCode)
                DecodeStartCode(window, settings, output);
            if (settings.prefsTimestampStartCode)
                output.appendTimeStamp();
        }
    }
}

}  // namespace messages
