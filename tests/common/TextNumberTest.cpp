#include "common/TextNumber.h"

#include <gtest/gtest.h>

#include <limits>

TEST(TextNumber, ReadsTheNumberAtTheStart) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"59.wav", 59}, {"usb", 0}, {"", 0}, {"12.9", 12.9}, {"abc", 0}, {"0.5", 0.5},
        {"  42 Hz", 42}, {"-17.25x", -17.25}, {"+3", 3}, {".5", 0.5}, {"1e3", 1000},
        {"2e", 2}, {"-", 0}, {".", 0}, {"7.", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(numericValueOfText(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(TextNumber, WholePartTruncatesTowardZero) {
    EXPECT_EQ(wholePart(12.9), 12);
    EXPECT_EQ(wholePart(-0.5), 0);
    EXPECT_EQ(wholePart(-12.9), -12);
    EXPECT_EQ(wholePart(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(wholePart(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(wholePart(-1e30), std::numeric_limits<std::int64_t>::min());
}
