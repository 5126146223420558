#include "reference/SkedText.h"

#include "reference/ResourcesFolder.h"

#include <QDir>
#include <QFile>

SkedTextCache::SkedTextCache(QString fileName, std::function<QString()> folder)
    : fileName_(std::move(fileName)), folder_(std::move(folder)) {}

const QByteArray& SkedTextCache::text() {
    if (loaded_)
        return permaText_;
    loaded_ = true;  // before the attempt: a failed read is not repeated in this run
    const QString folder = folder_ ? folder_() : QString();
    if (folder.isEmpty())
        return permaText_;
    QFile file(QDir(folder).filePath(fileName_));
    if (!file.open(QIODevice::ReadOnly))
        return permaText_;
    QByteArray all = file.readAll();
    if (file.error() == QFileDevice::NoError)
        permaText_ = std::move(all);
    return permaText_;
}

SkedTextCache& hfSkedCache() {
    static SkedTextCache cache(QStringLiteral("hf-sked.txt"), resourcesFolder);
    return cache;
}

SkedTextCache& mfSkedCache() {
    static SkedTextCache cache(QStringLiteral("mf-sked.txt"), resourcesFolder);
    return cache;
}

const QByteArray& hfsked() { return hfSkedCache().text(); }
const QByteArray& mfsked() { return mfSkedCache().text(); }
