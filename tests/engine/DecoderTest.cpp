#include "Ccir476.h"
#include "Decoder.h"
#include "SitorBModulator.h"
#include "TextDistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace sitorb;
using namespace sitorb::test;

namespace {

const std::string kBody = "STRONG WIND WARNING 1200 UTC 55-30N 012-05E, SEA 4 M.";

// Feeds audio in chunks of 0.25 s, as the capture thread does.
std::string decode(Decoder& d, const std::vector<std::int16_t>& audio, double rate) {
    std::string text;
    const auto chunk = static_cast<std::size_t>(rate / 4);
    for (std::size_t i = 0; i < audio.size(); i += chunk) {
        d.process(audio.data() + i, std::min(chunk, audio.size() - i), rate);
        text += d.takeText();
    }
    return text;
}

void tune(Decoder& d, double centre, bool invert = false, double afc = 0.0) {
    Tuning t;
    t.centreHz = centre;
    t.invert = invert;
    d.setTuning(t);
    d.setAfcOffset(afc);
}

std::vector<std::int16_t> message(SignalOptions o, const std::string& body = kBody) {
    o.leadSeconds = 1.0;
    o.tailSeconds = 2.0;
    return modulate(transmissionWords(messageText("FA01", body), 3.0, 1.0), o);
}

const std::string kPrinted = printedText(messageText("FA01", kBody));

// The message `id` with kBody after phasing, through a decoder tuned to 2000 Hz.
std::string decodeMessage(const SignalOptions& o, const std::string& id, double phasingSeconds) {
    Decoder d;
    tune(d, 2000);
    return decode(d, modulate(transmissionWords(messageText(id, kBody), phasingSeconds, 1.0), o), o.sampleRate);
}

}  // namespace

TEST(Decoder, DecodesCleanSignalsAtEveryRateAndCentre) {
    struct Case {
        double rate, centre;
    };
    const Case cases[] = {{8000, 500},   {8000, 2000},  {11025, 1000}, {12000, 2000},
                          {12000, 2500}, {44100, 1500}, {48000, 2000}, {48000, 3800}};
    for (const auto& c : cases) {
        SignalOptions o;
        o.sampleRate = c.rate;
        o.centreHz = c.centre;
        Decoder d;
        tune(d, c.centre);
        EXPECT_EQ(decode(d, message(o), c.rate), kPrinted) << c.rate << " Hz, centre " << c.centre;
    }
}

TEST(Decoder, OneDecoderDecodesAfterEveryChangeOfRate) {
    // As a decoder goes from live input to a recording and back.
    Decoder d;
    tune(d, 2000);
    for (double rate : {48000.0, 12000.0, 48000.0, 11025.0, 12000.0}) {
        SignalOptions o;
        o.sampleRate = rate;
        EXPECT_EQ(decode(d, message(o), rate), kPrinted) << rate << " Hz";
    }
}

TEST(Decoder, TonePolarityFollowsInvert) {
    struct Case {
        bool sentInverted, invert;
        bool decodes;
    };
    for (const Case c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
        SignalOptions o;
        o.invert = c.sentInverted;
        Decoder d;
        tune(d, 2000, c.invert);
        const std::string text = decode(d, message(o), o.sampleRate);
        EXPECT_EQ(text == kPrinted, c.decodes) << c.sentInverted << c.invert << " [" << text << "]";
    }
}

TEST(Decoder, FindsOffsetTonesWithinTheSearchRangeOfTheTunedCentre) {
    // The tuned centre is the centre frequency plus the AFC offset.
    struct Case {
        double signalOffset, afc;
        bool decodes;
    };
    for (const Case c : {Case{60, 60, true}, Case{-60, -60, true}, Case{60, 0, true}, Case{-150, 0, true},
                         Case{200, 60, true}, Case{-260, 0, false}}) {
        SignalOptions o;
        o.snrDb = 0.0;
        o.offsetHz = c.signalOffset;
        Decoder d;
        tune(d, 2000, false, c.afc);
        const std::string text = decode(d, message(o), o.sampleRate);
        EXPECT_EQ(text == kPrinted, c.decodes) << c.signalOffset << " / " << c.afc << " [" << text << "]";
    }
}

// A recording that begins on a station's phasing, its header soon after,
// as a receiver switched on late hears it: the tones are found off-tune
// just as the header begins, and the header still prints whole.
TEST(Decoder, AHeaderSoonAfterPhasingFoundOffTunePrintsWhole) {
    for (double offset : {-100.0, -90.0, 90.0, 100.0}) {
        for (std::uint32_t seed : {1u, 2u}) {
            SignalOptions o;
            o.snrDb = 10.0;
            o.offsetHz = offset;
            o.seed = seed;
            o.tailSeconds = 2.0;
            const std::string text = decodeMessage(o, "EE39", 1.75);
            EXPECT_TRUE(text.starts_with("ZCZC EE39\n")) << offset << " Hz, seed " << seed << ": " << text;
        }
    }
}

// A transmitter or a sound card whose clock is off (a card at 47,952 Hz
// taken for 48,000 Hz gives +1000 ppm): either sign decodes alike, and the
// idle after the message, alpha repeated, never prints as text.
TEST(Decoder, AClockOffEitherWayDecodesAlikeAndItsIdlePrintsNothing) {
    const std::string body = kBody + "\r\n" + kBody + "\r\n" + kBody;
    const std::string sent = printedText(messageText("FA01", body));
    constexpr std::uint32_t kSeeds = 4;
    for (double snr : {0.0, -7.0}) {
        std::vector<double> rates;
        for (double ppm : {-1000.0, -500.0, 500.0, 1000.0}) {
            std::size_t errors = 0;
            for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
                SignalOptions o;
                o.snrDb = snr;
                o.baudErrorPpm = ppm;
                o.seed = seed;
                o.leadSeconds = 1.0;
                o.tailSeconds = 3.0;
                Decoder d;
                tune(d, 2000);
                const std::string text = decode(d, modulate(transmissionWords(messageText("FA01", body), 3.0, 10.0), o), o.sampleRate);
                errors += editDistance(text, sent);
                EXPECT_TRUE(text.ends_with("NNNN\n")) << ppm << " ppm, " << snr << " dB, seed " << seed << ": " << text;
            }
            rates.push_back(static_cast<double>(errors) / static_cast<double>(kSeeds * sent.size()));
        }
        for (double rate : rates) EXPECT_NEAR(rate, rates.front(), 0.001) << snr << " dB";
    }
}

TEST(Decoder, FollowsDriftWhileTheAfcOffsetMovesUnderIt) {
    SignalOptions o;
    o.snrDb = 0.0;
    o.offsetHz = -40.0;
    o.driftHzPerMinute = 120.0;  // +40 Hz by the end of the 40 s message
    o.leadSeconds = 1.0;
    o.tailSeconds = 2.0;
    const std::string body = kBody + "\r\n" + kBody + "\r\n" + kBody + "\r\n" + kBody;
    const auto audio = modulate(transmissionWords(messageText("FA01", body), 3.0, 1.0), o);
    for (bool afc : {false, true}) {
        Decoder d;
        tune(d, 2000);
        std::string text;
        const std::size_t chunk = 3000;
        double offset = 0.0;
        for (std::size_t i = 0; i < audio.size(); i += chunk) {
            d.process(audio.data() + i, std::min(chunk, audio.size() - i), o.sampleRate);
            text += d.takeText();
            // An AFC that follows part of the way in small steps, as the application's does.
            if (afc) d.setAfcOffset(offset += (o.offsetHz + o.driftHzPerMinute * i / o.sampleRate / 60.0 - offset) * 0.08);
        }
        EXPECT_EQ(text, printedText(messageText("FA01", body))) << afc;
    }
}

TEST(Decoder, AnAbsurdAfcOffsetLeavesNothingBehind) {
    // Any finite offset is accepted; once a sane one follows, text decodes.
    for (double absurd : {1e300, -1.7e308, 1.7e308}) {
        SignalOptions o;
        const auto audio = message(o);
        Decoder d;
        tune(d, 2000, false, absurd);
        decode(d, std::vector<std::int16_t>(audio.begin(), audio.begin() + 12000), o.sampleRate);
        d.setAfcOffset(0.0);
        EXPECT_EQ(decode(d, audio, o.sampleRate), kPrinted) << absurd;
    }
}

TEST(Decoder, WeakNoisySignalStillDecodes) {
    SignalOptions o;
    o.snrDb = -4.0;
    o.seed = 11;
    Decoder d;
    tune(d, 2000);
    EXPECT_EQ(decode(d, message(o), o.sampleRate), kPrinted);
}

// A transmitter that keeps its phase from bit to bit is judged over blocks
// of bits, which reads it far below where bit-by-bit judging fails (about
// 14 % of characters wrong at -10 dB); one that breaks phase at each change
// of tone must not be judged so, or nothing of it would print.
TEST(Decoder, WeakSignalsDecodeWhetherOrNotTheTransmitterKeepsItsPhase) {
    struct Case {
        double snrDb;
        bool phaseBreaks;
        double worstRate;
    };
    const std::string body = kBody + " " + kBody + " " + kBody + " " + kBody;
    for (const Case c : {Case{-10.0, false, 0.05}, Case{-7.0, true, 0.02}, Case{0.0, true, 0.0}}) {
        for (std::uint32_t seed : {21u, 22u}) {
            SignalOptions o;
            o.snrDb = c.snrDb;
            o.seed = seed;
            o.phaseBreaks = c.phaseBreaks;
            Decoder d;
            tune(d, 2000);
            const std::string text = decode(d, message(o, body), o.sampleRate);
            const std::string sent = printedText(messageText("FA01", body));
            EXPECT_LE(static_cast<double>(editDistance(text, sent)) / static_cast<double>(sent.size()), c.worstRate)
                << c.snrDb << " dB, phase " << (c.phaseBreaks ? "broken" : "kept") << ", seed " << seed << ": " << text;
        }
    }
}

TEST(Decoder, HeaderLinesSurviveWhereBodyTextTakesErrors) {
    // Read as a line, a header keeps its characters where free text would
    // take errors, or shows a character in doubt as undecided.
    struct Case {
        double snrDb;
        std::uint32_t seeds;
        int intactAtLeast;
    };
    for (const Case c : {Case{-9.0, 8, 6}, Case{-8.0, 16, 14}}) {
        int intact = 0;
        for (std::uint32_t seed = 1; seed <= c.seeds; ++seed) {
            SignalOptions o;
            o.snrDb = c.snrDb;
            o.seed = seed;
            o.leadSeconds = 1.0;
            intact += decodeMessage(o, "FA01", 5.0).starts_with("ZCZC FA01\n") ? 1 : 0;
        }
        EXPECT_GE(intact, c.intactAtLeast) << c.snrDb << " dB";
    }
}

// A weak message proves itself late, or is locked on late: what came since
// its phasing still prints, so its header line keeps its start.
TEST(Decoder, WeakMessagesKeepTheirStart) {
    constexpr std::uint32_t kSeeds = 12;
    int kept = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SignalOptions o;
        o.snrDb = -10.0;
        o.seed = seed;
        o.leadSeconds = 1.0;
        kept += decodeMessage(o, "FA01", 5.0).starts_with("ZCZC") ? 1 : 0;
    }
    EXPECT_GE(kept, 11);
}

// A header line that comes through clear prints as it arrives, not only
// once its line has ended.
TEST(Decoder, AClearHeaderPrintsBeforeItsLineEnds) {
    SignalOptions o;
    o.snrDb = 0.0;
    o.leadSeconds = 1.0;
    constexpr double kPhasing = 3.0;
    const auto words = transmissionWords(messageText("FA01", kBody), kPhasing, 1.0);
    const auto audio = modulate(words, o);
    // DX word k fills slot 2k of 70 ms, its RX repeat slot 2k + 5; the
    // line's space is word 5 after phasing, its line feed word 12.
    const std::size_t space = static_cast<std::size_t>(kPhasing / 0.14 + 0.5) + 5;
    const double spaceHeard = o.leadSeconds + static_cast<double>(2 * space + 6) * 0.07;
    Decoder d;
    tune(d, 2000);
    // The decoder's own delay is well under the 1 s from the space to the line feed.
    const auto until = static_cast<std::size_t>((spaceHeard + 0.7) * o.sampleRate);
    const std::string early = decode(d, std::vector<std::int16_t>(audio.begin(), audio.begin() + until), o.sampleRate);
    EXPECT_TRUE(early.starts_with("ZCZC ") && early.find('\n') == std::string::npos) << early;
    EXPECT_EQ(early + decode(d, std::vector<std::int16_t>(audio.begin() + until, audio.end()), o.sampleRate), kPrinted);
}

TEST(Decoder, UnshiftOnSpaceReturnsToLetters) {
    using namespace ccir476;
    // FIGS 1 space Q(=1 in figures): the transmitter relies on the unshift.
    std::vector<std::uint8_t> words(20, kPhasingDx);
    for (std::uint8_t w : {kLetters, std::uint8_t(0x47), kFigures, std::uint8_t(0x2E), kSpace, std::uint8_t(0x2E), kLetters})
        words.push_back(w);
    words.insert(words.end(), 10, kAlpha);
    for (bool unshift : {false, true}) {
        Decoder d;
        Tuning t;
        t.unshiftOnSpace = unshift;
        d.setTuning(t);
        SignalOptions o;
        EXPECT_EQ(decode(d, modulate(words, o), o.sampleRate), unshift ? "A1 Q" : "A1 1") << unshift;
    }
}

TEST(Decoder, MessageJoinedMidStreamWithoutPhasing) {
    SignalOptions o;
    const std::string body = kBody + " " + kBody + " " + kBody;
    Decoder d;
    tune(d, 2000);
    const std::string text = decode(d, modulate(transmissionWords(body, 0.0, 1.0), o), o.sampleRate);
    // The first characters go to finding the framing; the rest is exact.
    ASSERT_GT(text.size(), body.size() - 30);
    EXPECT_EQ(text, body.substr(body.size() - text.size()));
}

// Station A is cut mid-text; after a pause a station B, off in frequency
// and timing, comes up mid-message without phasing. Nothing but A's text
// and the end of B's may print: not the noise of the pause, not noise
// replayed when the decoder moves to B's framing.
TEST(Decoder, AStationJoinedMidMessagePrintsNothingFromBeforeIt) {
    const std::string textA = messageText("FA01", kBody + " " + kBody);
    const std::string cutA = textA.substr(0, textA.size() / 2);
    const std::string bodyB = "VESSELS REQUESTED TO KEEP CLEAR OF BUOY 43-35.3N 012-05E DRIFTING CONTAINER " + kBody;
    for (std::uint32_t seed : {101u, 104u, 107u, 112u}) {
        SignalOptions a;
        a.snrDb = 0.0;
        a.seed = seed;
        a.leadSeconds = 1.0;
        auto audio = modulate(transmissionWords(cutA, 3.0, 0.0), a);
        SignalOptions b = a;
        b.seed = seed + 5000;
        b.offsetHz = 60.0;
        b.leadSeconds = 2.0;
        b.tailSeconds = 2.0;
        const auto audioB = modulate(transmissionWords(bodyB, 0.0, 1.0), b);
        audio.insert(audio.end(), audioB.begin(), audioB.end());
        Decoder d;
        tune(d, 2000);
        const std::string text = decode(d, audio, 12000);
        const std::string printedA = printedText(cutA);
        std::size_t fromA = 0;
        while (fromA < text.size() && fromA < printedA.size() && text[fromA] == printedA[fromA]) ++fromA;
        const std::string rest = text.substr(fromA);
        EXPECT_GT(rest.size(), bodyB.size() - 40) << seed << ": " << text;
        EXPECT_TRUE(bodyB.ends_with(rest)) << seed << ": " << text;
    }
}

TEST(Decoder, SilenceAndNoisePrintNothing) {
    SignalOptions o;
    o.snrDb = 0.0;
    for (const auto& audio : {std::vector<std::int16_t>(12000 * 30, 0), channelOnly(120.0, o)}) {
        Decoder d;
        tune(d, 2000);
        EXPECT_EQ(decode(d, audio, 12000), "");
        EXPECT_FALSE(d.status().locked);
    }
}

TEST(Decoder, DropsLockAfterTheRelockWaitAndFindsTheNextMessage) {
    SignalOptions o;
    o.snrDb = 3.0;
    const auto first = message(o);
    o.seed = 2;
    const auto gap = channelOnly(8.0, o);
    Decoder d;
    Tuning t;
    t.relockWaitSeconds = 5;
    t.relockMaxNoise = 8;
    d.setTuning(t);

    EXPECT_EQ(decode(d, first, 12000), kPrinted);
    EXPECT_TRUE(d.status().locked);
    const std::vector<std::int16_t> fourSeconds(gap.begin(), gap.begin() + 4 * 12000);
    decode(d, fourSeconds, 12000);
    EXPECT_TRUE(d.status().locked) << "still inside the wait";
    EXPECT_GT(d.status().errors, 8);
    EXPECT_GE(d.status().seconds, 2);
    decode(d, std::vector<std::int16_t>(gap.begin() + 4 * 12000, gap.end()), 12000);
    EXPECT_FALSE(d.status().locked);
    EXPECT_EQ(decode(d, message(o), 12000), kPrinted);
    EXPECT_TRUE(d.status().locked);
}

TEST(Decoder, StatusShowsPhasingThenCleanCharacters) {
    SignalOptions o;
    Decoder d;
    tune(d, 2000);
    const auto words = transmissionWords(messageText("FA01", kBody), 4.0, 0.0);
    const auto audio = modulate(words, o);
    decode(d, std::vector<std::int16_t>(audio.begin(), audio.begin() + 3 * 12000), 12000);
    LockStatus s = d.status();
    EXPECT_TRUE(s.locked);
    EXPECT_TRUE(s.phase);
    EXPECT_TRUE(s.good);
    EXPECT_FALSE(s.bad);
    EXPECT_EQ(s.errors, 0);
    decode(d, std::vector<std::int16_t>(audio.begin() + 3 * 12000, audio.end()), 12000);
    s = d.status();
    EXPECT_FALSE(s.phase);
    EXPECT_TRUE(s.good);
    EXPECT_EQ(s.seconds, 0);
}

TEST(Decoder, ToneDataPeaksAtBothTones) {
    for (double centre : {1000.0, 2000.0}) {
        SignalOptions o;
        o.centreHz = centre;
        o.snrDb = 10.0;
        Decoder d;
        tune(d, centre);
        decode(d, message(o), 12000);
        // The message has ended: look at the idle part instead.
        decode(d, modulate(transmissionWords("", 2.0, 0.0), o), 12000);
        const auto tones = d.toneData();
        const auto peakNear = [&](double hz) {
            const int b = static_cast<int>(hz / kToneBinHz);
            return *std::max_element(tones.begin() + b - 2, tones.begin() + b + 3);
        };
        const auto floor = tones[static_cast<std::size_t>(centre / kToneBinHz + 40)];
        EXPECT_GE(peakNear(centre - 85), 200u) << centre;
        EXPECT_GE(peakNear(centre + 85), 200u) << centre;
        EXPECT_LT(floor, 120u) << centre;
    }
}

TEST(Decoder, DisplayShowsTheBitStream) {
    SignalOptions o;
    Decoder d;
    tune(d, 2000);
    decode(d, message(o), 12000);
    d.process(message(o).data(), 24000, 12000);
    const auto levels = d.displayData();
    const auto extreme = std::count_if(levels.begin(), levels.end(), [](auto v) { return v < 40 || v > 215; });
    EXPECT_GT(extreme, 600) << "a clean signal sits at one tone or the other";
    Decoder quiet;
    tune(quiet, 2000);
    const std::vector<std::int16_t> silence(12000, 0);
    quiet.process(silence.data(), silence.size(), 12000);
    for (auto v : quiet.displayData()) EXPECT_NEAR(v, 128, 1);
}

TEST(Decoder, BadArgumentsAreIgnored) {
    Decoder d;
    tune(d, 2000);
    const std::int16_t x[4] = {};
    d.process(nullptr, 10, 12000);
    d.process(x, 4, 4000);
    d.process(x, 4, 96000);
    d.process(x, 4, std::nan(""));
    d.process(x, 4, HUGE_VAL);
    d.process(x, 0, 12000);
    EXPECT_EQ(d.takeText(), "");
    EXPECT_FALSE(d.status().locked);
}

TEST(Decoder, PhasingSignalsInEitherOrderLeadToTheWholeMessage) {
    for (bool alphaInDx : {false, true}) {
        SignalOptions o;
        o.snrDb = 0.0;
        o.alphaPhasingInDx = alphaInDx;
        Decoder d;
        tune(d, 2000);
        EXPECT_EQ(decode(d, message(o), o.sampleRate), kPrinted) << alphaInDx;
    }
}

// A sound server that stalls and resumes cuts a few tens of milliseconds
// from the stream, and may put silence in their place: the bit timing, the
// framing and the carrier's phase jump mid-message. Each character is sent
// twice, so only those whose both copies the cut touches may be lost.
TEST(Decoder, ABreakInTheStreamLosesOnlyWhatItCut) {
    const std::string body = kBody + "\r\n" + kBody + "\r\n" + kBody;
    const std::string sent = printedText(messageText("FA01", body));
    SignalOptions o;
    o.snrDb = 20.0;
    const auto whole = message(o, body);
    Decoder reference;
    tune(reference, 2000);
    const std::size_t wholeErrors = editDistance(decode(reference, whole, o.sampleRate), sent);
    struct Case {
        double cutMs, silenceSeconds;
        std::size_t mostLost;
    };
    for (const Case c : {Case{10, 0.5, 2}, Case{30, 0.0, 4}, Case{50, 0.5, 2}, Case{100, 0.5, 6}}) {
        for (double at : {12.0, 12.013, 12.026, 12.039}) {  // across a bit and a character
            const auto cutAt = static_cast<std::ptrdiff_t>(at * o.sampleRate);
            std::vector<std::int16_t> audio(whole.begin(), whole.begin() + cutAt);
            audio.resize(audio.size() + static_cast<std::size_t>(c.silenceSeconds * o.sampleRate), 0);
            audio.insert(audio.end(), whole.begin() + cutAt + static_cast<std::ptrdiff_t>(c.cutMs / 1000 * o.sampleRate), whole.end());
            Decoder d;
            tune(d, 2000);
            const std::string text = decode(d, audio, o.sampleRate);
            EXPECT_LE(editDistance(text, sent), wholeErrors + c.mostLost)
                << c.cutMs << " ms cut at " << at << " s, " << c.silenceSeconds << " s of silence: " << text;
        }
    }
}
