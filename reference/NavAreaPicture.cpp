#include "reference/NavAreaPicture.h"

#include "reference/ResourcesFolder.h"

#include <QDir>

NavAreaPicture::NavAreaPicture(std::function<QString()> folder) : folder_(std::move(folder)) {}

const QImage& NavAreaPicture::picture() {
    if (pic_.isNull() && folder_) {
        pic_.load(QDir(folder_()).filePath(QStringLiteral("NAVAREA.png")));
        if (!pic_.isNull())
            ++loadCount_;
    }
    return pic_;
}

NavAreaPicture& navAreaPicture() {
    static NavAreaPicture picture(resourcesFolder);
    return picture;
}

const QImage& NAVAREA() { return navAreaPicture().picture(); }
