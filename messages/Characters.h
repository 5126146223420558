#pragma once

#include <QString>
#include <QStringView>

// Text counted in characters (Unicode code points): a surrogate pair is one
// character, a lone surrogate counts as one too.

// Size in UTF-16 units of the character that starts at pos.
qsizetype characterSizeAt(QStringView text, qsizetype pos);

qsizetype characterCount(QStringView text);

// The last count characters of text (all of it when it holds fewer).
QString lastCharacters(QStringView text, qsizetype count);

// text without its first character.
QString withoutFirstCharacter(QStringView text);
