#include "reference/ResourcesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString resourcesFolderOf(const QString& executableFolder, const QString& installedData) {
    const QDir folder(executableFolder);
    const QString resources = QDir::cleanPath(folder.filePath(QStringLiteral("../Resources")));
    if (QFileInfo(resources).isDir()) return resources;
    const QString installed = QDir::cleanPath(folder.filePath(installedData));
    return QFileInfo(installed).isDir() ? installed : resources;
}

QString resourcesFolder() {
    return resourcesFolderOf(QCoreApplication::applicationDirPath(), QStringLiteral(KESTRUN_INSTALLED_DATA));
}
