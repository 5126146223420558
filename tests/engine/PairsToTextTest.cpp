#include "Ccir476.h"
#include "CharacterFramer.h"
#include "PairsToText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace sitorb;

namespace {

constexpr double kBitSeconds = 0.01;

// A stretch of transmission: DX words sent at a soft-bit strength, or
// noise of that spread in place of as many words.
struct Stretch {
    std::vector<std::uint8_t> words;
    float strength = 3.0f;
    bool noise = false;
    std::vector<std::uint8_t> repeats;  // RX words where they differ from DX: 0 for the same
};

Stretch sent(std::vector<std::uint8_t> words, float strength = 3.0f) {
    Stretch s;
    s.words = std::move(words);
    s.strength = strength;
    return s;
}
Stretch phasing(int words) { return sent(std::vector<std::uint8_t>(static_cast<std::size_t>(words), ccir476::kPhasingDx)); }
Stretch idle(int words) { return sent(std::vector<std::uint8_t>(static_cast<std::size_t>(words), ccir476::kAlpha)); }
Stretch text(const std::string& t, float strength = 3.0f) { return sent(ccir476::encode(t), strength); }
Stretch noise(int words, float spread = 1.5f) {
    Stretch s = sent(std::vector<std::uint8_t>(static_cast<std::size_t>(words), 0), spread);
    s.noise = true;
    return s;
}

struct Received {
    std::string printed;
    int drops = 0;
    PairsToText::Stage stage = PairsToText::Stage::searching;
};

// Sends the stretches as on air (each DX word followed five slots later by
// its RX repeat, phasing signal 1 in RX before any word) through a framer
// into the unit, ticking its clock every bit.
Received receive(const std::vector<Stretch>& stretches, double relockWait = 30.0) {
    std::vector<std::uint8_t> dx, rx;
    std::vector<float> strength;  // negative: the spread of noise
    for (const Stretch& s : stretches) {
        for (std::size_t i = 0; i < s.words.size(); ++i) {
            dx.push_back(s.words[i]);
            const std::uint8_t repeat = i < s.repeats.size() ? s.repeats[i] : 0;
            rx.push_back(repeat != 0 ? repeat : s.words[i] == ccir476::kPhasingDx ? ccir476::kPhasingRx : s.words[i]);
            strength.push_back(s.noise ? -s.strength : s.strength);
        }
    }
    std::mt19937 rng(7);
    std::normal_distribution<float> gauss(0.0f, 1.0f);
    CharacterFramer framer;
    PairsToText unit;
    unit.configure(false, relockWait, 8);
    unit.reset();
    Received run;
    long long bit = 0;
    const auto send = [&](std::uint8_t word, float s) {
        for (int i = 0; i < 7; ++i) {
            const double now = static_cast<double>(++bit) * kBitSeconds;
            const float llr = s > 0.0f ? (((word >> i) & 1) ? s : -s) : -s * gauss(rng);
            if (const auto pair = framer.push(llr)) unit.push(*pair, framer, now);
            if (unit.tick(now)) {
                framer.clear();
                ++run.drops;
            }
        }
    };
    for (std::size_t k = 0; k < dx.size() + 3; ++k) {
        const bool sent = k < dx.size();
        send(sent ? dx[k] : ccir476::kAlpha, sent ? strength[k] : 3.0f);
        if (k < 2)
            send(ccir476::kPhasingRx, sent ? strength[k] : 3.0f);
        else
            send(rx[k - 2], strength[k - 2]);
    }
    run.printed = unit.take();
    run.stage = unit.stage();
    return run;
}

std::string printed(const std::string& t) {
    std::string out;
    for (char c : t)
        if (c != '\r') out += c;
    return out;
}

const std::string kHeader = "ZCZC FA01\r\n";
const std::string kBody = "GALE WARNING 1200 UTC SEA 4 M.\r\nNNNN\r\n";

}  // namespace

TEST(PairsToText, FromPhasingToTheEndOfAMessage) {
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
        std::string printed;
    };
    const std::vector<std::uint8_t> figuresThenHeader = [] {
        auto words = ccir476::encode(kHeader);
        words.front() = ccir476::kFigures;  // a stray figures shift instead of the letters shift
        return words;
    }();
    // "GALE" with Z in one copy of the L: as text the commoner L wins, as a
    // start code Z would.
    Stretch gale = text(kBody);
    gale.repeats.assign(gale.words.size(), 0);
    gale.repeats[3] = ccir476::encode("Z")[1];
    const Case cases[] = {
        {"a message without a header line keeps its first letters as text", {phasing(30), gale, idle(20)}, printed(kBody)},
        {"a clean message", {phasing(30), text(kHeader + kBody), idle(20)}, printed(kHeader + kBody)},
        {"a header after a figures shift prints in letters case",
         {phasing(30), sent(figuresThenHeader), text(kBody), idle(20)}, printed(kHeader + kBody)},
        {"a weak start that proves itself late keeps its start, the header characters it leaves in doubt undecided",
         {phasing(30), text(kHeader + kBody, 0.6f), text(kBody), idle(20)}, printed("ZCZC ****\r\n" + kBody + kBody)},
        {"a word misread among phasing prints nothing",
         {phasing(30), text("W"), phasing(1), text(kHeader + kBody), idle(20)}, printed(kHeader + kBody)},
        {"noise prints nothing", {noise(400)}, ""},
        {"noise after a message prints nothing", {phasing(30), text(kHeader + kBody), idle(10), noise(300)},
         printed(kHeader + kBody)},
        {"two messages", {phasing(30), text(kHeader + kBody), idle(20), phasing(30), text(kHeader + kBody), idle(20)},
         printed(kHeader + kBody + kHeader + kBody)},
        {"phasing right after a text cut mid-line starts a new line",
         {phasing(30), text(kHeader + "GALE WARN"), phasing(30), text(kHeader + kBody), idle(20)},
         printed(kHeader + "GALE WARN\n" + kHeader + kBody)},
        {"phasing after a text cut mid-line and a fade starts a new line",
         {phasing(30), text(kHeader + "GALE WARN"), noise(30), phasing(30), text(kHeader + kBody), idle(20)},
         printed(kHeader + "GALE WARN\n" + kHeader + kBody)},
        {"one word read as phasing inside a text starts no new line",
         {phasing(30), text(kHeader + "GALE"), phasing(1), text(" WARNING\r\nNNNN\r\n"), idle(20)},
         printed(kHeader + "GALE WARNING\nNNNN\n")},
    };
    for (const auto& c : cases) EXPECT_EQ(receive(c.stretches).printed, c.printed) << c.name;
}

// The header line's last two places are figures: one left in doubt among
// the digits prints "*", never the figures-case reading of another word,
// however the line ends.
TEST(PairsToText, ASerialNumberPlaceInDoubtPrintsAStarHoweverItsLineEnds) {
    using namespace ccir476;
    struct Case {
        const char* name;
        std::vector<Stretch> after;
        std::string printed;
    };
    const Case cases[] = {
        {"the line ends", {sent({kCarriageReturn, kLineFeed}), text(kBody), idle(20)}, printed("\r\n" + kBody)},
        {"phasing of the next message", {phasing(30), text(kHeader + kBody), idle(20)}, printed("\r\n" + kHeader + kBody)},
        {"idle", {idle(20)}, ""},
        {"the signal fades", {noise(40)}, ""},
    };
    for (const auto& c : cases) {
        // A word sent as K: two bits from several digits, and "(" in figures.
        std::vector<Stretch> stretches = {phasing(30), text("ZCZC EA1"), sent({encode("K")[1]}, 2.0f)};
        stretches.insert(stretches.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(receive(stretches).printed, "ZCZC EA1*" + c.printed) << c.name;
    }
}

// A lock held while the errors stay high is dropped after the re-lock wait;
// each drop is reported once, whether it falls on a character or between.
TEST(PairsToText, DropsTheLockAfterTheWaitAndReportsEachDrop) {
    const std::vector<Stretch> fading = {phasing(30), text(kHeader + kBody), idle(5), noise(60, 0.3f)};
    const Received held = receive(fading, 60.0);
    EXPECT_EQ(held.drops, 0);
    EXPECT_NE(held.stage, PairsToText::Stage::searching);
    const Received dropped = receive(fading, 2.0);
    EXPECT_EQ(dropped.drops, 1);
    EXPECT_EQ(dropped.stage, PairsToText::Stage::searching);
    EXPECT_EQ(dropped.printed, printed(kHeader + kBody));
}
