#include "ui/FontFamilies.h"

#include <QRegularExpression>

QString familyWithoutFoundry(const QString& name) {
    static const QRegularExpression foundry(QStringLiteral(R"(^(.*\S) \[[^\[\]]*\]$)"));
    const QRegularExpressionMatch match = foundry.match(name);
    return match.hasMatch() ? match.captured(1) : name;
}

QStringList fontMenuFamilies(const QStringList& installedFamilies) {
    QStringList families;
    for (const QString& name : installedFamilies) {
        const QString family = familyWithoutFoundry(name);
        if (!families.contains(family))
            families.append(family);
    }
    return families;
}
