#include "decoding/GainControl.h"
#include "decoding/GraphLayout.h"
#include "decoding/NearestRow.h"
#include "decoding/SetupConversions.h"

#include <gtest/gtest.h>

TEST(SetupConversions, FieldTextsBecomeSettings) {
    const struct {
        const char* text;
        std::int64_t whole;
        double period;
    } cases[] = {
        {"12.9", 12, 12.9}, {"abc", 0, 0.0},      {"", 0, 0.0},           {"0.5", 0, 0.5},
        {"-3", -3, -3.0},   {"2150", 2150, 2150}, {"518 kHz", 518, 518},  {" 7", 7, 7.0},
        {"-0.5", 0, -0.5},  {"1e30", INT64_MAX, 1e30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wholeNumberSetting(QString::fromLatin1(c.text)), c.whole) << c.text;
        EXPECT_DOUBLE_EQ(timestampPeriodSetting(QString::fromLatin1(c.text)), c.period) << c.text;
    }
}

TEST(SetupConversions, TypingStoresEachIntermediateValue) {
    std::vector<std::int64_t> stored;
    for (const char* typed : {"5", "50", "500", "5000"})
        stored.push_back(wholeNumberSetting(QString::fromLatin1(typed)));
    EXPECT_EQ(stored, (std::vector<std::int64_t>{5, 50, 500, 5000}));
}

namespace {

QStringList numberRows(int first, int last) {
    QStringList rows;
    for (int i = first; i <= last; ++i)
        rows.append(QString::number(i));
    return rows;
}

}  // namespace

TEST(NearestRow, SelectsTheRowNearestTheValue) {
    const QStringList noise = numberRows(0, 15);
    const QStringList decoders = numberRows(1, 8);
    const struct {
        const char* name;
        const QStringList& rows;
        std::int64_t value;
        int row;
    } cases[] = {
        {"noise 8", noise, 8, 8},         {"noise 16", noise, 16, 15},     {"noise 1000", noise, 1000, 15},
        {"noise -1", noise, -1, 0},       {"decoders 3", decoders, 3, 2},  {"decoders 0", decoders, 0, 0},
        {"decoders 9", decoders, 9, 7},   {"huge", noise, INT64_MAX, 15},  {"very negative", noise, INT64_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearestRow(c.rows, c.value), c.row) << c.name;
}

TEST(NearestRow, TiesGoToTheFirstRowAndFractionsCountAsNoDistance) {
    EXPECT_EQ(nearestRow({QStringLiteral("0"), QStringLiteral("2")}, 1), 0);
    EXPECT_EQ(nearestRow({QStringLiteral("4.5"), QStringLiteral("5")}, 5), 0);
    EXPECT_EQ(nearestRow({QStringLiteral("x"), QStringLiteral("3")}, 0), 0);  // a non-number reads as 0
    EXPECT_EQ(nearestRow({}, 4), 0);
}

TEST(GainControl, SliderValueBecomesTheLibraryGain) {
    EXPECT_DOUBLE_EQ(gainOfSliderValue(37), 0.37);
    EXPECT_DOUBLE_EQ(gainOfSliderValue(0), 0.0);
    EXPECT_DOUBLE_EQ(gainOfSliderValue(100), 1.0);
}

TEST(GainControl, WheelMovesTheSliderWithinItsRange) {
    const struct {
        int value;
        int deltaY;
        bool invert;
        int result;
    } cases[] = {{50, 3, false, 53}, {50, 3, true, 47}, {99, 5, false, 100}, {2, 5, true, 0},
                 {0, -1, false, 0},  {100, -4, true, 100}, {60, 0, false, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(sliderValueAfterWheel(c.value, c.deltaY, c.invert), c.result)
            << c.value << " " << c.deltaY << " " << c.invert;
}

TEST(GraphLayout, HidingTheGraphGivesItsRoomToTheTextOnce) {
    const TextAreaSpan shown{138, 338};
    const TextAreaSpan hidden{92, 384};
    EXPECT_EQ(textAreaForGraph(false, shown), hidden);
    EXPECT_EQ(textAreaForGraph(false, hidden), hidden);  // unchecking twice moves once
    EXPECT_EQ(textAreaForGraph(true, hidden), shown);
    EXPECT_EQ(textAreaForGraph(true, shown), shown);
    EXPECT_EQ(textAreaForGraph(true, textAreaForGraph(false, shown)), shown);
}
