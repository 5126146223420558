#include "decoding/DemodPainter.h"

#include <QPainter>

QImage demodPicture(const std::uint8_t* levels, Colour background, Colour graph) {
    QImage picture(kDemodColumns, kDemodPictureHeight, QImage::Format_RGB32);
    picture.fill(toQColor(background));
    QPainter painter(&picture);
    const QColor colour = toQColor(graph);
    for (int i = 0; i < kDemodColumns; ++i) {
        const int m = levels[i];
        // A line from the bottom row up to 255 − m: level 0 marks the bottom row only.
        painter.fillRect(i, kDemodPictureHeight - 1 - m, 1, m + 1, colour);
    }
    return picture;
}

void paintDemod(QPainter& painter, QSize canvas, const std::uint8_t* levels, bool graphShown, Colour background,
                Colour graph) {
    if (levels == nullptr || !graphShown)
        return;
    painter.drawImage(QRect(QPoint(0, 0), canvas), demodPicture(levels, background, graph),
                      QRect(0, 0, kDemodColumns, kDemodPictureHeight));
}
