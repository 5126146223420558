#include "decoding/DemodPainter.h"

#include "PictureProbes.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <array>

namespace {

const Colour kBlack(0, 0, 0);
const Colour kGreen(0, 255, 0);

QImage renderCanvas(QSize size, const std::uint8_t* levels, bool graphShown) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintDemod(painter, image.size(), levels, graphShown, kBlack, kGreen);
    return image;
}

}  // namespace

TEST(DemodPainter, EachLevelIsABarOfLevelPlusOneRows) {
    std::array<std::uint8_t, kDemodColumns> levels{};
    const struct {
        int column;
        std::uint8_t level;
    } cases[] = {{0, 0}, {1, 1}, {500, 128}, {998, 254}, {999, 255}};
    for (const auto& c : cases)
        levels[std::size_t(c.column)] = c.level;
    const QImage picture = demodPicture(levels.data(), kBlack, kGreen);
    ASSERT_EQ(picture.size(), QSize(1000, 256));
    for (const auto& c : cases)
        EXPECT_EQ(columnHeight(picture, c.column, kGreen), c.level + 1) << c.column;
    EXPECT_EQ(pixel(picture, 1, 0), kBlack);
}

TEST(DemodPainter, ScalesThePictureIntoTheWholeCanvas) {
    std::array<std::uint8_t, kDemodColumns> levels{};
    levels.fill(255);
    const QImage full = renderCanvas(QSize(850, 39), levels.data(), true);
    for (const int x : {0, 425, 849})
        for (const int y : {0, 19, 38})
            EXPECT_EQ(pixel(full, x, y), kGreen) << x << "," << y;

    // The left half at full level, the right half at 0: the edge lands halfway.
    for (std::size_t i = 500; i < kDemodColumns; ++i)
        levels[i] = 0;
    const QImage half = renderCanvas(QSize(850, 39), levels.data(), true);
    EXPECT_EQ(pixel(half, 420, 0), kGreen);
    EXPECT_EQ(pixel(half, 430, 0), kBlack);
    EXPECT_EQ(pixel(half, 849, 0), kBlack);
}

TEST(DemodPainter, DrawsNothingWithoutABufferOrWhileTheGraphIsOff) {
    std::array<std::uint8_t, kDemodColumns> levels{};
    levels.fill(255);
    EXPECT_EQ(pixel(renderCanvas(QSize(850, 39), nullptr, true), 10, 10), Colour(255, 255, 255));
    EXPECT_EQ(pixel(renderCanvas(QSize(850, 39), levels.data(), false), 10, 10), Colour(255, 255, 255));
}
