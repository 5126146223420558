#include "Ccir476.h"
#include "StrictPrinter.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

using namespace sitorb;

TEST(Ccir476, ThirtyFiveDistinctWordsWithFourOnes) {
    const auto& codes = ccir476::validCodes();
    std::set<std::uint8_t> unique(codes.begin(), codes.end());
    EXPECT_EQ(unique.size(), 35u);
    for (auto c : codes) EXPECT_EQ(std::popcount(c), 4);
}

TEST(Ccir476, LettersAndFiguresOfKnownWords) {
    struct Case {
        std::uint8_t code;
        const char* letter;
        const char* figure;
    };
    const Case cases[] = {
        {0x47, "A", "-"}, {0x72, "B", "?"}, {0x2E, "Q", "1"}, {0x2D, "P", "0"},
        {0x74, "T", "5"}, {0x69, "H", "\xC2\xA3"}, {0x5C, " ", " "}, {0x6C, "\n", "\n"},
        {0x78, "", ""}, {0x0F, "", ""}, {0x66, "", ""}, {0x17, "J", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ccir476::letterText(c.code), c.letter) << int(c.code);
        EXPECT_EQ(ccir476::figureText(c.code), c.figure) << int(c.code);
    }
}

TEST(Ccir476, ShiftsAndUnshiftOnSpace) {
    using namespace ccir476;
    const std::vector<std::uint8_t> words = {kLetters, 0x47, kFigures, 0x2E, kSpace, 0x2E, kLetters, 0x47};
    struct Case {
        bool unshift;
        const char* printed;
    };
    for (const Case c : {Case{false, "A1 1A"}, Case{true, "A1 QA"}}) {
        StrictPrinter d(c.unshift);
        std::string out;
        for (auto w : words) out += d.print(w);
        EXPECT_EQ(out, c.printed) << c.unshift;
    }
}

TEST(Ccir476, EncodedTextDecodesTheSameWithOrWithoutUnshift) {
    const std::string text = "ZCZC FA01\r\nWIND 5-6 AT 12.30 UTC, SEA 1 M (£2)\r\nNNNN";
    for (bool unshift : {false, true}) {
        StrictPrinter d(unshift);
        std::string out;
        for (auto w : ccir476::encode(text)) out += d.print(w);
        EXPECT_EQ(out, "ZCZC FA01\nWIND 5-6 AT 12.30 UTC, SEA 1 M (£2)\nNNNN") << unshift;
    }
}

TEST(Ccir476, EncodeDropsCharactersWithoutAWordAndRaisesCase) {
    StrictPrinter d;
    std::string out;
    for (auto w : ccir476::encode("ab#c")) out += d.print(w);
    EXPECT_EQ(out, "ABC");
}
