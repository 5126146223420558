#include "messages/Characters.h"

qsizetype characterSizeAt(QStringView text, qsizetype pos) {
    if (pos + 1 < text.size() && text[pos].isHighSurrogate() && text[pos + 1].isLowSurrogate())
        return 2;
    return 1;
}

qsizetype characterCount(QStringView text) {
    qsizetype count = 0;
    for (qsizetype pos = 0; pos < text.size(); pos += characterSizeAt(text, pos))
        ++count;
    return count;
}

QString lastCharacters(QStringView text, qsizetype count) {
    qsizetype start = text.size();
    for (qsizetype taken = 0; taken < count && start > 0; ++taken) {
        --start;
        if (start > 0 && text[start].isLowSurrogate() && text[start - 1].isHighSurrogate())
            --start;
    }
    return text.mid(start).toString();
}

QString withoutFirstCharacter(QStringView text) {
    if (text.isEmpty())
        return QString();
    return text.mid(characterSizeAt(text, 0)).toString();
}
