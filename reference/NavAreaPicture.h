#pragma once

#include <QImage>
#include <QString>

#include <functional>

// The map picture "NAVAREA" from the resources folder. Once it has loaded it
// stays in memory for the run; while loading fails, every request tries again.
class NavAreaPicture {
public:
    explicit NavAreaPicture(std::function<QString()> folder);

    // The picture, or a null image when there is none to be had.
    const QImage& picture();
    int loadCount() const { return loadCount_; }

private:
    std::function<QString()> folder_;
    QImage pic_;
    int loadCount_ = 0;
};

// The process-wide map picture of the shipped resources.
NavAreaPicture& navAreaPicture();
const QImage& NAVAREA();
