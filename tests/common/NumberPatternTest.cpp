#include "common/NumberPattern.h"

#include <gtest/gtest.h>

TEST(NumberPattern, FormatsEveryPatternInUse) {
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {5, "00", "05"},         {123, "00", "123"},        {7, "0000", "0007"},
        {2024, "0000", "2024"},  {3, "##", "3"},            {255, "##", "255"},
        {0, "##", "0"},          {999, "####", "999"},      {12.5, "-##.00", "12.50"},
        {-3.456, "-##.00", "-3.46"}, {0.25, "-##.00", ".25"}, {-0.001, "-##.00", ".00"},
        {-7, "##", "7"},         {8414.8, "####.0", "8414.8"}, {518, "####.0", "518.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.value << " " << c.pattern;
}
