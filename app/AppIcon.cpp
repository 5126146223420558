#include "app/AppIcon.h"

#include <QDir>

// The icons are compiled into the static core library; naming the resource
// here keeps the linker from dropping it. Q_INIT_RESOURCE must be called
// outside any namespace.
static void loadIconResource() {
    Q_INIT_RESOURCE(AppIcon);
}

QIcon appIcon() {
    loadIconResource();
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString& name : folder.entryList(QDir::Files))
        icon.addFile(folder.filePath(name));
    return icon;
}
