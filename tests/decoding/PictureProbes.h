#pragma once

#include "common/Colour.h"

#include <QImage>

// The colour of one pixel of a painted picture.
inline Colour pixel(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return Colour(qRed(p), qGreen(p), qBlue(p));
}

// Rows counted up from the bottom edge that show the colour without a gap.
inline int columnHeight(const QImage& image, int x, Colour colour) {
    int h = 0;
    while (h < image.height() && pixel(image, x, image.height() - 1 - h) == colour)
        ++h;
    return h;
}
