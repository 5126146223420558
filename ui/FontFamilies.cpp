#include "ui/FontFamilies.h"

#include <QRegularExpression>
#include <QSet>

QString familyWithoutFoundry(const QString& name) {
    static const QRegularExpression foundry(QStringLiteral(R"(^(.*\S) \[[^\[\]]*\]$)"));
    const QRegularExpressionMatch match = foundry.match(name);
    return match.hasMatch() ? match.captured(1) : name;
}

QStringList fontMenuFamilies(const QStringList& installedFamilies) {
    QStringList families;
    QSet<QString> listed;
    for (const QString& name : installedFamilies) {
        const QString family = familyWithoutFoundry(name);
        if (!listed.contains(family)) {
            listed.insert(family);
            families.append(family);
        }
    }
    return families;
}
