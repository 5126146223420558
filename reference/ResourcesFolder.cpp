#include "reference/ResourcesFolder.h"

#include <QCoreApplication>
#include <QDir>

QString resourcesFolder() {
    QDir folder(QCoreApplication::applicationDirPath());
    folder.cdUp();
    return folder.filePath(QStringLiteral("Resources"));
}
