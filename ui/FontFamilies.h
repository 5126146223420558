#pragma once

#include <QString>
#include <QStringList>

// The font database lists a family that several foundries supply once per
// foundry, as "Family [Foundry]". The font menu offers each family once.

// The family name without a trailing " [Foundry]".
QString familyWithoutFoundry(const QString& name);

// The families in their given order, each once, without foundries.
QStringList fontMenuFamilies(const QStringList& installedFamilies);
