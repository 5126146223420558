#include "CaseTracker.h"
#include "Ccir476.h"
#include "SoftBits.h"

#include <gtest/gtest.h>

using namespace sitorb;

namespace {

// Soft-bit strengths: a character received without doubt, one whose word
// is a toss-up against its neighbours, and one with no signal at all.
constexpr float kSure = 2.0f, kDoubtful = 0.6f, kUndecided = 0.0f;

struct Char {
    std::uint8_t code;
    float strength;       // of every soft bit of both copies
    std::uint8_t rx = 0;  // the word of the second copy where it differs
};

CharacterFramer::Pair received(const Char& c, long long serial) {
    const SlotLlr dx = soft(c.code, c.strength), rx = soft(c.rx != 0 ? c.rx : c.code, c.strength);
    PairDecision d = DiversityCombiner::combine(dx, rx);
    if (c.strength == kUndecided) d.code = c.code;
    return {0, serial, d, dx, rx};
}

// Text printed for a run of characters followed by idle, which settles all.
// Each character is decided from its soft bits as the decoder does.
std::string print(const std::vector<Char>& chars, bool unshift = false) {
    CaseTracker t;
    t.setUnshiftOnSpace(unshift);
    long long serial = 0;
    for (const Char& c : chars) t.push(received(c, serial++), c.strength != kUndecided);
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

std::vector<Char> encoded(const std::string& text, float strength = kSure) {
    std::vector<Char> out;
    for (auto w : ccir476::encode(text)) out.push_back({w, strength});
    return out;
}

// Figures without the shifts that encoding would add.
std::vector<Char> figures(const std::string& text) {
    std::vector<Char> out;
    for (char c : text) out.push_back({ccir476::encode(std::string(1, c)).back(), kSure});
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
        {"false figures shift", plus({{kFigures, kDoubtful}}, vessels), "VESSELS SHALL KEEP CLEAR"},
        {"lost figures shift", plus(encoded("AT "), {{0x4B, kUndecided}, {0x2E, kSure}, {0x27, kSure}, {0x2D, kSure}, {0x2D, kSure}}),
         "AT *1200"},
        {"sure figures shift obeyed", plus({{kFigures, kSure}}, encoded("12")), "12"},
        {"repeated figures shift reveals a lost letters shift",
         {{kFigures, kSure}, {0x2E, kSure}, {0x27, kSure}, {kLetters, kUndecided}, {0x4E, kSure}, {0x74, kSure}, {0x1D, kSure}, {kFigures, kSure}, {0x59, kSure}},
         "12*UTC,"},
        // The pair reads as E (3 in figures) by how common E is, but the
        // copies make a figures shift nearly as likely.
        {"figures shift in one copy only", plus(encoded("AT"), plus({{kFigures, kSure, 0x56}}, plus(figures("3594.8"), encoded(" UTC")))),
         "AT33594.8 UTC"},
        // The copies say 0 (P in letters) or a comma (N): among all text the
        // letter I between them would win, as 8; among figures 0 does.
        {"a word in doubt is chosen within its case", plus({{kFigures, kSure}, {0x2E, kSure}, {0x2D, kSure, 0x59}}, figures("5")),
         "105"},
    };
    for (const auto& c : cases) EXPECT_EQ(print(c.chars), c.printed) << c.name;
}

TEST(CaseTracker, UnshiftOnSpaceReturnsToLetters) {
    using namespace ccir476;
    const std::vector<Char> chars = {{kFigures, kSure}, {0x2E, kSure}, {kSpace, kSure}, {0x2E, kSure}};
    EXPECT_EQ(print(chars, false), "1 1");
    EXPECT_EQ(print(chars, true), "1 Q");
}

// Text whose case is sure prints at once; a doubtful shift waits for the
// text after it to tell.
TEST(CaseTracker, SettlesACharacterAsSoonAsItsCaseIsSure) {
    using namespace ccir476;
    struct Case {
        const char* name;
        std::vector<Char> chars;
        std::size_t pending;  // characters not yet settled after the last
    };
    const Case cases[] = {
        {"sure letters", encoded("WIND"), 0},
        {"sure figures", {{kFigures, kSure}, {0x2E, kSure}, {0x27, kSure}}, 0},
        {"a doubtful figures shift", {{0x56, kSure}, {kFigures, kDoubtful}}, 1},
    };
    for (const auto& c : cases) {
        CaseTracker t;
        std::vector<CasedPair> settled;
        std::size_t count = 0;
        long long serial = 0;
        for (const Char& ch : c.chars) {
            t.push(received(ch, serial++), true);
            t.take(settled);
            count += settled.size();
        }
        EXPECT_EQ(c.chars.size() - count, c.pending) << c.name;
    }
}
