#include "CaseTracker.h"
#include "Ccir476.h"

#include <gtest/gtest.h>

using namespace sitorb;

namespace {

struct Char {
    std::uint8_t code;
    float confidence;  // 0: undecided
};

// Text printed for a run of characters followed by idle, which settles all.
std::string print(const std::vector<Char>& chars, bool unshift = false) {
    CaseTracker t;
    t.setUnshiftOnSpace(unshift);
    long long serial = 0;
    for (const Char& c : chars) {
        PairDecision d;
        d.code = c.code;
        d.confidence = c.confidence;
        t.push({0, serial++, d, {}, {}}, c.confidence > 0.0f);
    }
    PairDecision idle;
    idle.code = ccir476::kAlpha;
    idle.confidence = 1.0f;
    t.push({0, serial, idle, {}, {}}, true);
    std::string out;
    std::vector<CasedPair> settled;
    t.take(settled);
    for (const auto& c : settled) {
        if (!c.good)
            out += '*';
        else
            out += c.figures ? ccir476::figureText(c.pair.decision.code) : ccir476::letterText(c.pair.decision.code);
    }
    return out;
}

std::vector<Char> encoded(const std::string& text, float confidence = 1.0f) {
    std::vector<Char> out;
    for (auto w : ccir476::encode(text)) out.push_back({w, confidence});
    return out;
}

}  // namespace

TEST(CaseTracker, FollowsSureShiftsExactly) {
    for (const char* text : {"WIND 5-6, SEA 2.5 M", "12 VESSELS", "(£2) AT 1200"})
        EXPECT_EQ(print(encoded(text)), text);
}

TEST(CaseTracker, TextOverrulesDoubtfulShifts) {
    using namespace ccir476;
    struct Case {
        const char* name;
        std::vector<Char> chars;
        const char* printed;
    };
    auto plus = [](std::vector<Char> a, const std::vector<Char>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const auto vessels = encoded("VESSELS SHALL KEEP CLEAR");
    const Case cases[] = {
        {"false figures shift", plus({{kFigures, 0.6f}}, vessels), "VESSELS SHALL KEEP CLEAR"},
        {"lost figures shift", plus(encoded("AT "), {{0x4B, 0.0f}, {0x2E, 1}, {0x27, 1}, {0x2D, 1}, {0x2D, 1}}),
         "AT *1200"},
        {"sure figures shift obeyed", plus({{kFigures, 1.0f}}, encoded("12")), "12"},
        {"repeated figures shift reveals a lost letters shift",
         {{kFigures, 1}, {0x2E, 1}, {0x27, 1}, {kLetters, 0}, {0x4E, 1}, {0x74, 1}, {0x1D, 1}, {kFigures, 1}, {0x59, 1}},
         "12*UTC,"},
    };
    for (const auto& c : cases) EXPECT_EQ(print(c.chars), c.printed) << c.name;
}

TEST(CaseTracker, UnshiftOnSpaceReturnsToLetters) {
    using namespace ccir476;
    const std::vector<Char> chars = {{kFigures, 1}, {0x2E, 1}, {kSpace, 1}, {0x2E, 1}};
    EXPECT_EQ(print(chars, false), "1 1");
    EXPECT_EQ(print(chars, true), "1 Q");
}
