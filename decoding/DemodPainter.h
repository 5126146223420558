#pragma once

#include "common/Colour.h"

#include "vuzozedeverizi.h"

#include <QImage>
#include <QSize>

#include <cstdint>

class QPainter;

// The demodulator display: 1,000 column levels (0 … 255) drawn as bars
// from the bottom of a 1000 × 256 picture.
constexpr int kDemodColumns = VZ_DISPLAY_COLUMNS;
constexpr int kDemodPictureHeight = 256;

QImage demodPicture(const std::uint8_t* levels, Colour background, Colour graph);

// Draws the picture scaled into the whole canvas; draws nothing without a
// display buffer or while the pane's Graph box is unchecked.
void paintDemod(QPainter& painter, QSize canvas, const std::uint8_t* levels, bool graphShown, Colour background,
                Colour graph);
