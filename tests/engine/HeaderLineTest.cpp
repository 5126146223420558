#include "Ccir476.h"
#include "DiversityCombiner.h"
#include "HeaderLine.h"
#include "SoftBits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sitorb;

namespace {

CharacterFramer::Pair pair(std::uint8_t dx, std::uint8_t rx, float strength = 4.0f) {
    CharacterFramer::Pair p{0, 0, {}, soft(dx, strength), soft(rx, strength)};
    p.decision = DiversityCombiner::combine(p.dx, p.rx);
    return p;
}

std::vector<CharacterFramer::Pair> pairs(const std::vector<std::uint8_t>& words) {
    std::vector<CharacterFramer::Pair> out;
    for (auto w : words) out.push_back(pair(w, w));
    return out;
}

// The text of the pairs' decisions, shifts shown as "<" and ">", an
// undecided pair as "*".
std::string text(const std::vector<CharacterFramer::Pair>& ps) {
    std::string out;
    bool figures = false;
    for (const auto& p : ps) {
        const auto c = p.decision.code;
        if (p.decision.confidence < 0.2f) out += '*';  // printed undecided
        else if (c == ccir476::kFigures) figures = true, out += '>';
        else if (c == ccir476::kLetters) figures = false, out += '<';
        else out += figures ? ccir476::figureText(c) : ccir476::letterText(c);
    }
    return out;
}

const auto kHeader = ccir476::encode("ZCZC FA11\r\n");  // starts with a letters shift

}  // namespace

TEST(HeaderLine, ReadsTheLineWhereItsWordsAreInDoubtAndLeavesOtherTextAlone) {
    const std::uint8_t kZ = kHeader[1], kD = ccir476::encode("D")[1], kCr = kHeader[11];
    struct Case {
        const char* name;
        std::vector<CharacterFramer::Pair> pairs;
        bool line;
        std::string decided;
    };
    std::vector<Case> cases;
    {
        // Z (or CR) in one copy, D in the other: as text the commoner D wins.
        auto p = pairs(kHeader);
        p[1] = pair(kZ, kD);
        p[11] = pair(kCr, kD);
        ASSERT_EQ(text(p).substr(0, 2), "<D");
        cases.push_back({"doubtful words of the line", p, true, "<ZCZC FA>11\n"});
    }
    {
        auto p = pairs({ccir476::kAlpha, ccir476::encode("E")[1]});
        const auto line = pairs(kHeader);
        p.insert(p.end(), line.begin() + 1, line.end());  // without the letters shift
        p[3] = pair(ccir476::encode("C")[1], kD);
        // Only phasing comes before the line: strays are phasing read wrongly.
        cases.push_back({"stray pairs before the line print nothing", p, true, "ZCZC FA>11\n"});
    }
    {
        const auto words = ccir476::encode("GALE WARNING 12");
        cases.push_back({"text that is no header", pairs(words), false, "<GALE WARNING >12"});
    }
    cases.push_back({"too short for a line", pairs(ccir476::encode("ZCZC FA")), false, "<ZCZC FA"});
    {
        // F in one copy, J (two bits away) in the other: either may be the station.
        auto p = pairs(kHeader);
        p[6] = pair(kHeader[6], ccir476::encode("J")[1]);
        cases.push_back({"a station letter in doubt is undecided", p, true, "<ZCZC *A>11\n"});
    }
    {
        // As pairs read on a wrong framing or in deep noise: they fit the
        // line a little better than text, too little to name a station.
        std::vector<CharacterFramer::Pair> p;
        for (auto w : kHeader) p.push_back(pair(w, w, 0.3f));
        const std::string asText = text(p);
        cases.push_back({"a line that fits hardly better than text is no header", p, false, asText});
    }
    for (auto& c : cases) {
        std::vector<KnownCase> known;
        EXPECT_EQ(HeaderLine::decide(c.pairs, known), c.line) << c.name;
        EXPECT_EQ(known.size(), c.pairs.size()) << c.name;
        EXPECT_EQ(text(c.pairs), c.decided) << c.name;
    }
}

// A line can be read as soon as its last word is in, but only then.
TEST(HeaderLine, AWholeLineIsReadOnlyWhenItEndsAtTheLastPair) {
    const auto withBody = [] {
        auto words = kHeader;
        const auto body = ccir476::encode("GALE");
        words.insert(words.end(), body.begin() + 1, body.end());
        return words;
    }();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> words;
        bool whole;
        bool read;
    };
    const Case cases[] = {
        {"the line alone, read whole", kHeader, true, true},
        {"the line alone, read as usual", kHeader, false, true},
        {"text after the line, read whole", withBody, true, false},
        {"text after the line, read as usual", withBody, false, true},
        {"the line without its line feed, read whole", {kHeader.begin(), kHeader.end() - 1}, true, false},
    };
    for (const auto& c : cases) {
        auto p = pairs(c.words);
        std::vector<KnownCase> known;
        EXPECT_EQ(HeaderLine::decide(p, known, c.whole), c.read) << c.name;
    }
}

// A line read as a header prints in letters case even when a shift before
// it (here a stray figures shift, with the line's own letters shift lost)
// puts the text in figures.
TEST(HeaderLine, HeaderPrintsInItsOwnCaseWhateverShiftCameBefore) {
    auto p = pairs({ccir476::kFigures});
    const auto line = pairs(kHeader);
    p.insert(p.end(), line.begin() + 1, line.end());
    std::vector<KnownCase> known;
    ASSERT_TRUE(HeaderLine::decide(p, known));
    CaseTracker cases;
    for (std::size_t i = 0; i < p.size(); ++i) cases.push(p[i], true, known[i]);
    cases.flush();
    std::string printed;
    std::vector<CasedPair> settled;
    cases.take(settled);
    for (const CasedPair& c : settled)
        printed += c.figures ? ccir476::figureText(c.pair.decision.code) : ccir476::letterText(c.pair.decision.code);
    EXPECT_EQ(printed, "ZCZC FA11\n");
}
