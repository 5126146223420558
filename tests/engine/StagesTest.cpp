#include "BitClock.h"
#include "BitMetric.h"
#include "Ccir476.h"
#include "CharacterFramer.h"
#include "DiversityCombiner.h"
#include "LockMonitor.h"
#include "LogBessel.h"
#include "PhaseContinuity.h"
#include "Resampler.h"
#include "ResamplerResidual.h"
#include "SoftBits.h"
#include "TextGate.h"
#include "ToneMagnitudes.h"

#include <gtest/gtest.h>
#include <liquid/liquid.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

using namespace sitorb;

namespace {

constexpr std::uint8_t kA = 0x47, kB = 0x72;

// Mean baseband magnitude of a half-scale tone `aboveMix` Hz above the mix
// frequency, once the filters have settled: 0.25 where it passes (a real
// tone is half at its frequency, half at the mirrored one).
double basebandLevel(Resampler& r, double rate, double aboveMix) {
    constexpr double kMix = 1500.0;
    r.configure(rate);
    r.setMixFrequency(kMix);
    std::vector<std::int16_t> tone(static_cast<std::size_t>(rate));
    for (std::size_t n = 0; n < tone.size(); ++n)
        tone[n] = static_cast<std::int16_t>(16384.0 * std::cos(2.0 * std::numbers::pi * (kMix + aboveMix) * n / rate));
    std::vector<std::complex<float>> out;
    r.process(tone.data(), tone.size(), out);
    double sum = 0.0;
    for (std::size_t i = 100; i < out.size(); ++i) sum += std::abs(out[i]);
    return sum / static_cast<double>(out.size() - 100);
}

}  // namespace

TEST(DiversityCombiner, ChoosesTheWordThatFitsBothCopiesByReliability) {
    // Strong enough copies that how often a word occurs does not matter.
    struct Case {
        const char* name;
        SlotLlr dx, rx;
        std::uint8_t expected;
        bool phasing;
        int agree;  // -1: either (a damaged copy may tie between words)
    };
    SlotLlr flipped = soft(kA, 4.0f);
    flipped[2] = -flipped[2];  // one bit wrong: no longer a valid word
    const Case cases[] = {
        {"both copies clean", soft(kA, 4), soft(kA, 4), kA, false, 1},
        {"DX damaged, RX clean", flipped, soft(kA, 4), kA, false, -1},
        {"copies differ, DX stronger", soft(kB, 8), soft(kA, 1), kB, false, 0},
        {"copies differ, RX stronger", soft(kB, 1), soft(kA, 8), kA, false, 0},
        {"phasing", soft(ccir476::kPhasingDx, 4), soft(ccir476::kPhasingRx, 4), ccir476::kPhasingDx, true, 1},
    };
    for (const auto& c : cases) {
        const PairDecision d = DiversityCombiner::combine(c.dx, c.rx);
        EXPECT_EQ(d.code, c.expected) << c.name;
        EXPECT_EQ(d.phasing, c.phasing) << c.name;
        if (c.agree >= 0) {
            EXPECT_EQ(d.copiesAgree, c.agree == 1) << c.name;
        }
        EXPECT_GT(d.confidence, 0.9f) << c.name;
    }
}

TEST(DiversityCombiner, NoInformationFallsBackOnTheCommonestWordWithoutEvidence) {
    const PairDecision d = DiversityCombiner::combine(SlotLlr{}, SlotLlr{});
    EXPECT_EQ(d.code, ccir476::kSpace);
    EXPECT_LT(d.confidence, 0.2f);
    EXPECT_NEAR(d.evidence, 0.0f, 1e-4);
    EXPECT_GT(DiversityCombiner::combine(soft(kA, 6), soft(kA, 6)).evidence, 5.0f);
    EXPECT_LT(DiversityCombiner::combine(soft(kA, 6), soft(kB, 6)).evidence, -5.0f);
}

TEST(Resampler, PassesTheTonesAndRejectsWhatWouldFoldBackAfterEveryChangeOfRate) {
    Resampler r;
    for (double rate : {48000.0, 8000.0, 48000.0, 11025.0, 8000.0}) {
        EXPECT_NEAR(basebandLevel(r, rate, 200.0), 0.25, 0.03) << rate << " Hz: a tone inside the passband";
        EXPECT_LT(basebandLevel(r, rate, 1000.0), 0.25 * 0.003) << rate << " Hz: a tone that would fold back";
    }
}

TEST(Resampler, GivesNothingBeforeARateIsConfigured) {
    Resampler r;
    const std::vector<std::int16_t> samples(8000, 1000);
    std::vector<std::complex<float>> out;
    r.process(samples.data(), samples.size(), out);
    EXPECT_TRUE(out.empty());
}

// A rate below the output rate would need more than one output per input
// sample; it is refused, and the resampler goes on at the rate it had.
TEST(Resampler, RefusesRatesBelowItsOutputRate) {
    const std::vector<std::int16_t> samples(8000, 1000);
    for (double rate : {999.0, 500.0, 0.0, -8000.0, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(rate);
        Resampler r;
        EXPECT_FALSE(r.configure(rate));
        std::vector<std::complex<float>> out;
        r.process(samples.data(), samples.size(), out);
        EXPECT_TRUE(out.empty()) << "unconfigured";
        ASSERT_TRUE(r.configure(8000.0));
        EXPECT_FALSE(r.configure(rate));
        r.process(samples.data(), samples.size(), out);
        EXPECT_EQ(out.size(), 1000u) << "still at 8000 Hz";
    }
    EXPECT_TRUE(Resampler().configure(Resampler::kOutputRate));
}

// Rates whose output instants fall between the filter phases (11.025 and
// 44.1 kHz) must not skip a sample where the delay rounds up to a whole one.
TEST(Resampler, KeepsACleanToneCleanAtEveryRate) {
    for (double rate : {8000.0, 11025.0, 12000.0, 22050.0, 44100.0, 48000.0})
        EXPECT_GE(sitorb::test::resamplerToneOverResidualDb(rate), 55.0) << rate << " Hz";
}

// The bank computes the window once for all phases; each phase must still be
// liquid's own Kaiser design at its delay.
TEST(Resampler, FilterBankIsLiquidsKaiserDesignAtEveryPhase) {
    for (double rate : {48000.0, 8000.0}) {
        const Resampler::FilterBank bank = Resampler::design(rate);
        std::vector<float> expected(bank.taps);
        ASSERT_EQ(bank.coefficients.size(), (Resampler::kPhases + 1) * bank.taps);
        for (int p = 0; p <= Resampler::kPhases; ++p) {
            liquid_firdes_kaiser(static_cast<unsigned>(bank.taps), static_cast<float>(500.0 / rate), 60.0f,
                                 static_cast<float>(p) / Resampler::kPhases - 0.5f, expected.data());
            float sum = 0.0f;
            for (float h : expected) sum += h;
            for (std::size_t k = 0; k < bank.taps; ++k)
                ASSERT_FLOAT_EQ(bank.coefficients[p * bank.taps + k], expected[k] / (sum * 32768.0f))
                    << rate << " Hz, phase " << p << ", tap " << k;
        }
    }
}

// Each refresh (every 0.25 s) reads the last 0.1 s before it, whatever
// blocks the audio comes in: a tone there shows, one only before it does not.
TEST(ToneMagnitudes, ReadsTheLastTenthOfASecondBeforeEachRefreshInAnyBlocks) {
    constexpr double kRate = 12000.0;
    constexpr std::size_t kHop = 3000, kRead = 1200;
    constexpr std::size_t kToneBin = 100;  // 1000 Hz
    const auto audio = [&](bool toneRead) {
        std::vector<std::int16_t> a(2 * kHop, 0);
        for (std::size_t n = 0; n < a.size(); ++n)
            if ((n % kHop >= kHop - kRead) == toneRead)
                a[n] = static_cast<std::int16_t>(8000.0 * std::cos(2.0 * std::numbers::pi * 1000.0 * n / kRate));
        return a;
    };
    const std::vector<std::vector<std::size_t>> blockings = {{2 * kHop}, {1}, {7, 1793, 1, 1199, 3000, 13}};
    for (bool toneRead : {true, false}) {
        const auto a = audio(toneRead);
        std::vector<std::array<std::uint32_t, kToneBins>> bins;
        for (const auto& blocks : blockings) {
            ToneMagnitudes t;
            t.configure(kRate);
            for (std::size_t at = 0, b = 0; at < a.size(); ++b) {
                const std::size_t n = std::min(blocks[b % blocks.size()], a.size() - at);
                t.push(a.data() + at, n);
                at += n;
            }
            bins.push_back(t.bins());
        }
        EXPECT_EQ(bins[1], bins[0]) << toneRead;
        EXPECT_EQ(bins[2], bins[0]) << toneRead;
        if (toneRead)
            EXPECT_GT(bins[0][kToneBin], 300u);
        else
            EXPECT_LT(bins[0][kToneBin], 80u);
    }
}

TEST(CharacterFramer, FindsCharacterPhaseAndRepeatOrderAtAnyBitOffset) {
    const std::vector<std::uint8_t> text = {0x5A, 0x47, 0x72, 0x1D, 0x53, 0x56, 0x1B, 0x35, 0x69, 0x4D,
                                            0x17, 0x1E, 0x65, 0x39, 0x59, 0x71, 0x2D, 0x2E, 0x55, 0x4B};
    for (int offset = 0; offset < 14; ++offset) {
        std::vector<std::uint8_t> slots;
        for (std::size_t k = 0; k < text.size() + 2; ++k) {
            slots.push_back(k < text.size() ? text[k] : ccir476::kAlpha);
            slots.push_back(k >= 2 ? text[k - 2] : ccir476::kPhasingRx);
        }
        CharacterFramer f;
        for (int i = 0; i < offset; ++i) f.push(i % 2 ? 3.0f : -3.0f);
        for (auto w : slots)
            for (int i = 0; i < 7; ++i) f.push(((w >> i) & 1) ? 3.0f : -3.0f);
        std::vector<CharacterFramer::Pair> pairs;
        f.recent(f.best(), CharacterFramer::kWindow, pairs);
        ASSERT_EQ(pairs.size(), std::size_t(CharacterFramer::kWindow)) << offset;
        // The last pair completed holds the last word of the text.
        for (std::size_t i = 0; i < pairs.size(); ++i)
            EXPECT_EQ(pairs[i].decision.code, text[text.size() - pairs.size() + i]) << offset;
        EXPECT_EQ(f.agreements(f.best()), CharacterFramer::kWindow);
    }
}

// Idle has a weak rhythm, two changes of tone in seven bits. On a weak
// signal the timing must hold through it: a clock that wanders a whole bit
// slips the framing, and text turns to garbage until it is found again.
// The bit filters' outputs are modelled as the share of each tone over the
// last bit, with noise.
TEST(BitClock, HoldsTheTimingThroughIdleOnAWeakSignal) {
    constexpr int kBits = 6000, kSettled = 1000, kPerBit = ToneDemodulator::kSamplesPerBit;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        std::mt19937 rng(seed);
        std::normal_distribution<float> noise(0.0f, 0.5f);
        const auto sent = [](long bit) { return bit < 0 ? 0 : (ccir476::kAlpha >> (bit % 7)) & 1; };
        BitClock clock;
        int taken = 0, fewest = 0, most = 0;
        long n = 0;
        for (int bit = 0; bit < kBits; ++bit) {
            for (int k = 0; k < kPerBit; ++k, ++n) {
                float b = 0.0f;
                for (long m = n - kPerBit + 1; m <= n; ++m) b += static_cast<float>(sent(m < 0 ? -1 : m / kPerBit));
                b /= kPerBit;
                ToneSample s;
                s.b = b + noise(rng);
                s.y = 1.0f - b + noise(rng);
                if (clock.push(s)) ++taken;
            }
            // Bits taken ahead of those sent: steady but for the instant
            // of sampling against the end of the bit.
            const int ahead = taken - (bit + 1);
            if (bit == kSettled) fewest = most = ahead;
            fewest = std::min(fewest, ahead);
            most = std::max(most, ahead);
        }
        EXPECT_LE(most - fewest, 1) << "seed " << seed;
    }
}

// On a clock off its nominal rate the rhythm's peak moves steadily and its
// average lags; the lead taken for that must bring the sampling back to
// where it falls within the bit at the nominal rate. The bit filters'
// outputs are modelled as the share of each tone over the last bit.
TEST(BitClock, SamplesAtTheSameInstantOfTheBitOnAClockOffItsRate) {
    constexpr int kPerBit = ToneDemodulator::kSamplesPerBit;
    constexpr int kSettled = 3000, kBits = 5000;
    // Where within the bit the clock samples once settled, on average.
    const auto instantInBit = [](double ppm) {
        const double period = kPerBit / (1.0 + ppm * 1e-6);  // samples per bit
        std::mt19937 rng(7);
        std::normal_distribution<float> noise(0.0f, 0.3f);
        std::vector<int> sent(kBits + 2);
        for (int& b : sent) b = static_cast<int>(rng() & 1u);
        BitClock clock;
        double sum = 0.0;
        int count = 0;
        for (long n = 0; n < static_cast<long>(kBits * period); ++n) {
            // Share of B over the bit's length of samples ending at n + 1.
            const double from = n + 1.0 - kPerBit, to = n + 1.0;
            double b = 0.0;
            for (auto bit = static_cast<long>(std::floor(from / period)); bit * period < to; ++bit) {
                const double overlap = std::min((bit + 1) * period, to) - std::max(bit * period, from);
                b += overlap * sent[static_cast<std::size_t>(std::max(bit, 0L))];
            }
            ToneSample s;
            s.b = static_cast<float>(b / kPerBit) + noise(rng);
            s.y = static_cast<float>(1.0 - b / kPerBit) + noise(rng);
            s.start = static_cast<float>(n);
            const auto taken = clock.push(s);
            if (taken && n > kSettled * period) {
                sum += std::remainder(taken->start, period);
                ++count;
            }
        }
        return sum / count;
    };
    const double nominal = instantInBit(0.0);
    for (double ppm : {-1000.0, 1000.0, -2000.0, 2000.0})
        EXPECT_NEAR(instantInBit(ppm), nominal, 0.15) << ppm << " ppm";
}

// Idle (alpha) read on a framing a few bits off gives one letter over and
// over, with copies that agree: after a slip of the bit clock the framing
// followed reads so, and the one that reads alpha itself is found. Text
// with such letters ("GOOD", "ZCZC") finds none.
TEST(CharacterFramer, FindsTheFramingThatReadsIdleWhereAFramingBitsOffReadsOneLetter) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> words;  // sent after phasing, each in DX and RX alike
        int slipBits;                     // bits lost before the last 20 words
        bool idle;
    };
    const auto idle = std::vector<std::uint8_t>(40, ccir476::kAlpha);
    const auto good = ccir476::encode("GOOD ZCZC POOR VISIBILITY ZCZC GOOD FOOD SOON ZOO VOODOO");
    const Case cases[] = {
        {"idle after a slip of one bit", idle, 1, true},
        {"idle after a slip of three bits", idle, 3, true},
        {"text", good, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<float> bits;
        const auto send = [&](std::uint8_t w) {
            for (int i = 0; i < 7; ++i) bits.push_back(((w >> i) & 1) ? 3.0f : -3.0f);
        };
        constexpr std::size_t kPhasingSlots = 40;
        for (std::size_t k = 0; k < kPhasingSlots; ++k) send(k % 2 ? ccir476::kPhasingRx : ccir476::kPhasingDx);
        for (std::size_t k = 0; k < c.words.size(); ++k) {
            send(c.words[k]);
            send(k >= 2 ? c.words[k - 2] : ccir476::kPhasingRx);
        }
        const std::size_t slipAt = bits.size() - 40 * 7;
        bits.erase(bits.begin() + static_cast<std::ptrdiff_t>(slipAt), bits.begin() + static_cast<std::ptrdiff_t>(slipAt + c.slipBits));
        CharacterFramer f;
        int found = -1, misread = 0;
        // The framing taken on phasing is followed through the slip.
        const int taken = [&] {
            CharacterFramer before;
            for (std::size_t i = 0; i < kPhasingSlots * 7; ++i) before.push(bits[i]);
            return before.best();
        }();
        for (float b : bits) {
            const auto pair = f.push(b);
            if (!pair || pair->hypothesis != taken) continue;
            if (pair->decision.code != ccir476::kAlpha && ccir476::isShiftedAlpha(pair->decision.code)) ++misread;
            if (const int h = f.idleFraming(*pair); h >= 0) found = h;
        }
        if (c.idle) {
            EXPECT_GT(misread, 10) << c.name;
            ASSERT_GE(found, 0) << c.name;
            std::vector<CharacterFramer::Pair> last;
            f.recent(found, 1, last);
            EXPECT_EQ(last.front().decision.code, ccir476::kAlpha) << c.name;
        } else {
            EXPECT_GT(misread, 5) << c.name;
            EXPECT_EQ(found, -1) << c.name;
        }
    }
}

TEST(TextGate, HoldsTextAfterIdleUntilItProvesItselfAndStarsOnlyInsideMessages) {
    // p: good text with strong proof; t: good text with little; b: bad
    // (undecided) with little; n: bad with negative proof (noise); g: good
    // with negative proof (noise read as text); i: idle; h: phasing with
    // strong proof.
    const auto steps = [](const char* kinds, const char* texts) {
        std::vector<std::pair<char, std::string>> out;
        for (std::size_t k = 0; kinds[k]; ++k) out.emplace_back(kinds[k], std::string(1, texts[k]));
        return out;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<char, std::string>> steps;
        const char* printed;
    };
    const Case cases[] = {
        {"header printed as decided once proven", steps("ibtppbpppp", "-*ZCZ*C FA"), "ZCZ*C FA"},
        {"stars before idle dropped", steps("ipppppppbi", "-ABCDEFGH-"), "ABCDEFG"},
        {"text that never proves itself dropped", steps("itttttttttttttttttttttt", "-EEEEEEEEEEEEEEEEEEEEEE"), ""},
        {"noise after idle prints nothing", steps("ipntnntnntnntnnpntnntnnt", "-XXXXXXXXXXXXXXXXXXXXXXX"), ""},
        {"idle before the proof drops what was held", steps("ipppipp", "-ABC-DE"), ""},
        {"an idle run drops what was held", steps("ipppiippp", "-ABC--DEF"), ""},
        {"one idle word keeps what was held", steps("ipppippp", "-ABC-DEF"), "ABCDEF"},
        {"a late proof prints all held since the idle", steps("itttttttttttttttttpppppp", "-EEEEEEEEEEEEEEEEEXXXXXX"),
         "EEEEEEEEEEEEEEEEEXXXXXX"},
        {"long bad run goes quiet", steps("ippppppbbbbbbbbbbbbbp", "-ABCDEF-------------X"), "ABCDEF"},
        {"text after phasing waits for its own proof", steps("hhhhhhppppp", "------ZCZC "), ""},
        {"phasing starts a new line after a line cut short", steps("ipppppphhpppppp", "-ABCDEF--ZCZC F"), "ABCDEF\nZCZC F"},
        {"one phasing word inside a text starts no new line", steps("ipppppphpppppp", "-ABCDEF-GHIJKL"),
         "ABCDEFGHIJKL"},
        // Sixteen strong characters outweigh nine of noise, not ten.
        {"noise after a proven text is held once the window fits no signal, and dropped",
         steps("ipppppppppppppppppggggggggggggggggggggii", "-ABCDEFGHIJKLMNOPQ123456789abcdefghijk--"),
         "ABCDEFGHIJKLMNOPQ123456789"},
        {"noise after a proven text, held, prints when the signal proves itself again",
         steps("ipppppppppppppppppggggggggggggpppppppp", "-ABCDEFGHIJKLMNOPQ123456789abcRSTUVWXY"),
         "ABCDEFGHIJKLMNOPQ123456789abcRSTUVWXY"},
        // k: good with strong proof, the idle read bits off.
        {"a run of one letter that is idle read bits off proves nothing", steps("ikkkkkkkkkkkkkkkkkkkkk", "-KKKKKKKKKKKKKKKKKKKKK"), ""},
        {"such letters apart prove text", steps("ipkkpkpkpkp", "-GOODZCZCAB"), "GOODZCZCAB"},
        {"what follows the end code is held", steps("ipppppppppppppi", "-ABC NNNN\nAU *-"), "ABC NNNN\n"},
        {"a start code after held text drops it and starts a line", steps("ippppppittpppppppp", "-ABCDEF-XYZCZC FA0"),
         "ABCDEF\nZCZC FA0"},
        // H: a header line read begins with the next character.
        {"a header line after held text drops it and starts a line",
         steps("ippppppittHpppppp", "-ABCDEF-XY-Z*ZC F"), "ABCDEF\nZ*ZC F"},
        // s: a shift (good, printing nothing) with strong proof.
        {"a shift just before a header line keeps its part in the proof", steps("ippppppisHppppp", "-ABCDEF-s-ZCZC "),
         "ABCDEF\nZCZC "},
    };
    // Held text is bounded: the oldest of a long unproven run is dropped.
    const std::string longRun(TextGate::kMostHeld + 10, 'E');
    std::vector<std::pair<char, std::string>> bounded{{'i', "-"}};
    for (char e : longRun) bounded.emplace_back('t', std::string(1, e));
    for (int k = 0; k < 6; ++k) bounded.emplace_back('p', "X");
    const std::string boundedPrinted = std::string(TextGate::kMostHeld - 6, 'E') + "XXXXXX";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({"held text bounded", bounded, boundedPrinted.c_str()});
    for (const auto& c : all) {
        TextGate g;
        for (const auto& [kind, text] : c.steps) {
            const TextGate::Proof strong{6.0f, true}, weak{0.0f, false}, noise{-4.0f, false};
            switch (kind) {
            case 'i': g.good({}, true, strong); break;
            case 'h': g.phasing(strong); break;
            case 'p': g.good(text, false, strong); break;
            case 't': g.good(text, false, weak); break;
            case 'b': g.bad(weak); break;
            case 'n': g.bad(noise); break;
            case 'g': g.good(text, false, noise); break;
            case 'k': g.good(text, false, {6.0f, true, true}); break;
            case 'H': g.headerLine(); break;
            case 's': g.good({}, false, strong); break;
            }
        }
        EXPECT_EQ(g.take(), c.printed) << c.name;
    }
}

TEST(LockMonitor, DropsLockWhenErrorsStayAboveMaxNoiseLongerThanTheWait) {
    LockMonitor m;
    m.configure(5.0, 8);
    m.reset();
    m.lock(0.0);
    for (int i = 0; i < 8; ++i) m.character(false);
    EXPECT_FALSE(m.update(1.0));
    EXPECT_EQ(m.status().errors, 8);
    EXPECT_EQ(m.status().seconds, 0) << "8 is still at the max noise";
    m.character(false);
    EXPECT_FALSE(m.update(5.9));
    EXPECT_EQ(m.status().seconds, 4);
    EXPECT_TRUE(m.status().bad);
    EXPECT_TRUE(m.update(6.1));
    EXPECT_FALSE(m.status().locked);
    EXPECT_FALSE(m.status().bad);

    m.lock(10.0);
    for (int i = 0; i < 16; ++i) m.character(true);
    EXPECT_FALSE(m.update(11.0));
    EXPECT_EQ(m.status().errors, 0);
    EXPECT_TRUE(m.status().good);
    EXPECT_FALSE(m.update(100.0)) << "quiet errors keep the lock";
}

// The decoder clears its framing only on a drop that update() reports, so a
// character counted after the deadline must not drop the lock by itself.
TEST(LockMonitor, ReportsADropThatFallsOnACharacter) {
    LockMonitor m;
    m.configure(5.0, 8);
    m.reset();
    m.lock(0.0);
    for (int i = 0; i < 16; ++i) {
        m.character(false);
        EXPECT_FALSE(m.update(1.0 + 0.25 * i)) << i;
    }
    // Errors rose above the max noise with the ninth character (2.75 s);
    // the character that completes after the wait leaves the drop to update().
    m.character(false);
    EXPECT_TRUE(m.status().locked);
    EXPECT_TRUE(m.update(7.8));
    EXPECT_FALSE(m.status().locked);
    EXPECT_FALSE(m.update(7.9)) << "one drop is reported once";
}

TEST(BitMetric, LogBesselMatchesTheLibrary) {
    for (double x : {0.0, 0.5, 2.0, 3.7, 3.8, 10.0, 50.0, 300.0})
        EXPECT_NEAR(logBesselI0(x), x < 700 ? std::log(std::cyl_bessel_i(0.0, x)) : 0.0, 1e-3 * (1 + x)) << x;
}

namespace {

// Bits of both tones as their bit sums hold them, each sum already aligned
// (begun at 0 on the references), with a little of the other tone in the
// other sum. A transmitter that keeps its phase begins each bit where the
// last one ended; two keyed oscillators begin each change of tone anywhere.
// Tones off their references turn the phase further by `extra` per bit,
// and a bit's sum stands where the phase was halfway through it.
std::vector<PhaseContinuity::AlignedBit> keyedBits(int count, bool keepsPhase, PhaseContinuity::ExtraTurns extra) {
    constexpr double kBitTurn = 2.0 * std::numbers::pi * 0.85;
    std::vector<PhaseContinuity::AlignedBit> bits;
    double phase = 0.3;
    bool upper = true;
    for (int k = 0; k < count; ++k) {
        const bool next = (k * 7 / 3) % 2 == 0;  // an uneven mix of runs and changes
        if (!keepsPhase && next != upper) phase = 0.7548 * k * k;
        upper = next;
        const double more = upper ? extra.upper : extra.lower;
        ToneSample s;
        (upper ? s.upper : s.lower) = std::polar(10.0f, static_cast<float>(phase + more / 2));
        (upper ? s.lower : s.upper) = std::polar(1.0f, static_cast<float>(k));
        s.b = std::abs(s.upper);
        s.y = std::abs(s.lower);
        bits.push_back(PhaseContinuity::align(s));
        phase += (upper ? kBitTurn : -kBitTurn) + more;
    }
    return bits;
}

}  // namespace

TEST(PhaseContinuity, JudgesInBlocksOnlyASignalThatKeepsItsPhase) {
    struct Case {
        bool keepsPhase;
        PhaseContinuity::ExtraTurns extra;  // radians per bit
    };
    const Case cases[] = {
        {true, {0.0, 0.0}},
        {true, {0.4, 0.4}},    // both tones above their references
        {true, {-0.4, -0.4}},  // both below
        {true, {-0.6, 0.6}},   // a shift 20 Hz wider than 170 Hz
        {false, {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        const auto bits = keyedBits(800, c.keepsPhase, c.extra);
        PhaseContinuity p;
        for (std::size_t k = 1; k < bits.size(); ++k) p.observe(bits[k - 1], bits[k]);
        EXPECT_EQ(p.continuous(), c.keepsPhase) << c.extra.upper << " agreement " << p.agreement();
        if (!c.keepsPhase) continue;
        EXPECT_NEAR(p.extraTurns().lower, c.extra.lower, 0.05);
        EXPECT_NEAR(p.extraTurns().upper, c.extra.upper, 0.05);
        // Each middle bit comes out as its tone, B being the upper one.
        for (std::size_t k = 2; k + 2 < 40; ++k) {
            PhaseContinuity::Block block;
            std::copy_n(bits.begin() + static_cast<std::ptrdiff_t>(k - 2), PhaseContinuity::kBlock, block.begin());
            const double llr = PhaseContinuity::middleBitLlr(block, 1.0, p.extraTurns());
            EXPECT_EQ(llr > 0, bits[k].upperStronger) << k << " extra " << c.extra.lower << "/" << c.extra.upper;
        }
    }
}
