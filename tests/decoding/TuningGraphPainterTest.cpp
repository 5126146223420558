#include "decoding/TuningGraphPainter.h"

#include "PictureProbes.h"
#include "ToneFixtures.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

const Colour kBlack(0, 0, 0);
const Colour kGreen(0, 255, 0);
const Colour kMagenta(255, 0, 255);

QImage render(const ToneData& tones, const SpectrumView& view) {
    QImage image(kSpectrumWidth, kSpectrumHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintSpectrum(painter, image.size(), tones, view);
    return image;
}

// Columns whose bottom row (below any bar) shows the colour.
std::vector<int> columnsShowing(const QImage& image, int row, Colour colour) {
    std::vector<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (pixel(image, x, row) == colour)
            xs.push_back(x);
    return xs;
}

std::vector<int> ticksShiftedBy(int shift) {
    std::vector<int> xs;
    for (int x = 10; x <= 240; x += 10)
        xs.push_back(x + shift);
    return xs;
}

SpectrumView viewAt(std::int64_t centre, bool useAfc, double afcOffset, double peakX) {
    return SpectrumView{kBlack, kGreen, centre, useAfc, afcOffset, peakX};
}

}  // namespace

TEST(TuningGraphPainter, BarHeightIsOnePixelPerEightUnitsUpToTheFullCanvas) {
    const struct {
        std::uint32_t magnitude;
        int height;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {16, 2}, {479, 59}, {480, 60}, {0xFFFFFFFFu, 60}};
    for (const auto& c : cases) {
        const QImage image = render(tonesWith({{3, c.magnitude}}), viewAt(2000, false, 0, 0));
        EXPECT_EQ(columnHeight(image, 3, kGreen), c.height) << c.magnitude;
        EXPECT_EQ(columnHeight(image, 4, kGreen), 0);
    }
}

TEST(TuningGraphPainter, TicksAndMarkersInTheInverseColourMoveWithTheAfcOffset) {
    const struct {
        const char* name;
        double afcOffset;
        int shift;
    } cases[] = {{"no offset", 0.0, 0}, {"+25 Hz", 25.0, 2}, {"-25 Hz", -25.0, -2},
                 {"-7.5 Hz moves nothing", -7.5, 0}, {"+60 Hz", 60.0, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = render(ToneData(), viewAt(2000, true, c.afcOffset, c.afcOffset / ToneData::kBinHz));
        EXPECT_EQ(spectrumShift(c.afcOffset), c.shift);
        std::vector<int> expectedBottom = ticksShiftedBy(c.shift);
        expectedBottom.push_back(191 + c.shift);
        expectedBottom.push_back(208 + c.shift);
        std::sort(expectedBottom.begin(), expectedBottom.end());
        EXPECT_EQ(columnsShowing(image, 59, kMagenta), expectedBottom);
        EXPECT_EQ(columnsShowing(image, 40, kMagenta), (std::vector<int>{191 + c.shift, 208 + c.shift}));
        EXPECT_EQ(columnHeight(image, 10 + c.shift, kMagenta), 10);
        EXPECT_EQ(columnHeight(image, 191 + c.shift, kMagenta), 60);
    }
}

TEST(TuningGraphPainter, MarkersFollowTheCentreSettingAndLeaveTheCanvasAtTheTop) {
    EXPECT_EQ(columnsShowing(render(ToneData(), viewAt(1000, false, 0, 0)), 40, kMagenta),
              (std::vector<int>{91, 108}));
    EXPECT_EQ(columnsShowing(render(ToneData(), viewAt(2415, false, 0, 0)), 40, kMagenta), (std::vector<int>{233}));
    EXPECT_TRUE(columnsShowing(render(ToneData(), viewAt(2585, false, 0, 0)), 40, kMagenta).empty());
    EXPECT_TRUE(columnsShowing(render(ToneData(), viewAt(-1'000'000'000'000, false, 0, 0)), 40, kMagenta).empty());
}

TEST(TuningGraphPainter, ColoursComeFromTheSettings) {
    SpectrumView view{Colour(10, 20, 30), Colour(200, 100, 50), 2000, false, 0, 0};
    const QImage image = render(tonesWith({{100, 480}}), view);
    EXPECT_EQ(pixel(image, 0, 0), Colour(10, 20, 30));
    EXPECT_EQ(pixel(image, 100, 30), Colour(200, 100, 50));
    EXPECT_EQ(pixel(image, 191, 30), Colour(55, 155, 205));
}

TEST(TuningGraphPainter, TextShowsTheMeasuredOffsetAndWithAfcTheOffsetSent) {
    const struct {
        bool useAfc;
        double afcOffset;
        double peakX;
        const char* text;
    } cases[] = {{true, 25.0, 2.5, "25 25.00"},  {true, -7.5, -0.75, "-8 -7.50"}, {false, 0.0, 2.5, "25"},
                 {false, 0.0, -0.04, "0"},       {true, 60.0, 7.0, "70 60.00"},   {true, 1.6, 0.16, "2 1.60"}};
    for (const auto& c : cases)
        EXPECT_EQ(spectrumText(viewAt(2000, c.useAfc, c.afcOffset, c.peakX)), QString::fromLatin1(c.text));
}

// Where a tone lies outside the 0-2,490 Hz of the tone data nothing is
// measured: the text says so instead of showing a figure.
TEST(TuningGraphPainter, TextSaysWhichToneIsOffTheScale) {
    const struct {
        std::int64_t centre;
        bool useAfc;
        const char* text;
    } cases[] = {{2414, true, "25 25.00"},
                 {2415, true, "Space tone off scale"},
                 {2584, false, "Space tone off scale"},
                 {2585, true, "Tones off scale"},
                 {3000, false, "Tones off scale"},
                 {4000, true, "Tones off scale"},
                 {0, true, "Mark tone off scale"}};
    for (const auto& c : cases)
        EXPECT_EQ(spectrumText(viewAt(c.centre, c.useAfc, 25.0, 2.5)).toStdString(), c.text) << c.centre;
}

TEST(TuningGraphPainter, DrawsTheTextInTheGraphColourNearTheTopLeft) {
    const QImage image = render(ToneData(), viewAt(2000, true, 25.0, 2.5));
    bool textDrawn = false;
    for (int y = 0; y <= 20 && !textDrawn; ++y)
        for (int x = 10; x < 120 && !textDrawn; ++x)
            textDrawn = pixel(image, x, y) != kBlack && pixel(image, x, y) != kMagenta;
    EXPECT_TRUE(textDrawn);
}

TEST(TuningGraphPainter, FillsALargerCanvasWithTheBackground) {
    QImage image(300, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintSpectrum(painter, image.size(), ToneData(), viewAt(2000, false, 0, 0));
    painter.end();
    EXPECT_EQ(pixel(image, 299, 79), kBlack);
}
