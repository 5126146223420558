// SITOR-B decoder benchmark: character error rates against the signal-to-
// noise ratio, false text on noise, lock time, speed and robustness.
// Run by hand: sitorb_bench [quick | tune | tracking | speed | starts | weak | cuts | changes | library]
#include "Ccir476.h"
#include "Decoder.h"
#include "RateReducer.h"
#include "ResamplerResidual.h"
#include "SitorBModulator.h"
#include "TextDistance.h"
#include "decoding/Afc.h"
#include "decoding/ToneData.h"
#include "vuzozedeverizi.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <complex>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

using namespace sitorb;
using namespace sitorb::test;

namespace {

constexpr double kRate = 12000.0;
constexpr double kCentre = 2000.0;

// A plausible NAVTEX body of about `length` characters.
std::string messageBody(std::uint32_t seed, std::size_t length) {
    static const char* words[] = {"GALE", "WARNING", "NAVAREA", "WIND", "SW", "NE", "BECOMING", "VEERING",
                                  "MODERATE", "GOOD", "POOR", "SEA", "STATE", "ROUGH", "VISIBILITY", "FOG",
                                  "BUOY", "UNLIT", "POSITION", "LIGHT", "OUT", "OF", "ORDER", "VESSELS",
                                  "REQUESTED", "TO", "KEEP", "CLEAR", "UTC", "NM", "DRIFTING", "CONTAINER"};
    std::mt19937 rng(seed);
    std::string body;
    std::size_t line = 0;
    while (body.size() < length) {
        std::string w;
        switch (rng() % 6) {
        case 0: w = std::to_string(rng() % 90) + "-" + std::to_string(rng() % 60) + "." + std::to_string(rng() % 10) + "N"; break;
        case 1: w = std::to_string(rng() % 2400) + "UTC,"; break;
        default: w = words[rng() % std::size(words)]; break;
        }
        if (line + w.size() > 60) {
            body += "\r\n";
            line = 0;
        } else if (line > 0) {
            body += ' ';
            ++line;
        }
        body += w;
        line += w.size();
    }
    return body;
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// How the bench reaches the decoder: the engine in this process on the
// bench's centre, or the library through its C interface on a centre of
// its own, a recording handed over as the application hands one over.
struct Receiver {
    double centreHz = kCentre;
    bool library = false;
};
Receiver receiver;

// The tick of the receiving application: its AFC reads the tone data and
// sends back an offset every 250 ms.
struct Afc {
    double filtered = 0.0;
    double offset(const std::array<std::uint32_t, kToneBins>& tones) {
        const AfcValues next = nextAfcValues(filtered, ToneData(tones), static_cast<std::int64_t>(receiver.centreHz), true);
        filtered = next.peakXFiltered;
        return next.afcOffset;
    }
};

struct Run {
    std::string text;
    double lockSeconds = -1.0;  // audio time of the first lock
};

// Decoder 0 of the library plays the audio as a recording; with AFC the
// application's loop runs on each new tone snapshot, as its timer would
// (the library plays far faster than real time, so it sees only some).
Run decodeThroughLibrary(const std::vector<std::int16_t>& audio, bool afc, double rate) {
    static const bool started = [] {
        std::vector<std::uint8_t> block(1024);
        return CreateSitorBBackgroundThread(block.data(), 1, 0) == 0 &&
               SetSitorBCenterFrequency(0, 0, 30, 8, receiver.centreHz + VZ_CENTRE_OFFSET_HZ) == 0;
    }();
    Run run;
    if (!started) return run;
    SetSitorBAGCOffset(0, 0.0);
    std::vector<char> buffer(1 << 16);
    const auto read = [&] {
        for (std::int64_t n; (n = ReadAcarsDecodeText(buffer.data(), static_cast<std::int64_t>(buffer.size()), 0)) > 0;)
            run.text.append(buffer.data(), static_cast<std::size_t>(n));
    };
    read();
    run.text.clear();
    DecodeSitorBAudio(static_cast<std::int64_t>(audio.size()), audio.data(), static_cast<std::int64_t>(rate), 0, 0);
    Afc loop;
    std::int32_t seen = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::uint8_t total[VZ_STATUS_BYTES] = {}, position[VZ_STATUS_BYTES] = {}, status[VZ_STATUS_BYTES] = {};
        GetSitorBStatus(0, total, position, status);
        std::int32_t t = 0, p = 0;
        std::memcpy(&t, total, 4);
        std::memcpy(&p, position, 4);
        if (run.lockSeconds < 0 && status[VZ_STATUS_LOCKED]) run.lockSeconds = p / rate;
        if (afc && p != seen) {
            std::array<std::uint32_t, kToneBins> tones{};
            GetSitorBToneData(0, tones.data());
            SetSitorBAGCOffset(0, loop.offset(tones));
        }
        seen = p;
        read();
        if (t > 0 && p >= t) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    read();
    return run;
}

Run decode(const std::vector<std::int16_t>& audio, bool afc, double rate = kRate) {
    if (receiver.library) return decodeThroughLibrary(audio, afc, rate);
    Decoder d;
    Tuning t;
    t.centreHz = receiver.centreHz;
    d.setTuning(t);
    Afc loop;
    Run run;
    const auto tick = static_cast<std::size_t>(rate / 4);
    for (std::size_t i = 0; i < audio.size(); i += tick) {
        d.process(audio.data() + i, std::min(tick, audio.size() - i), rate);
        if (run.lockSeconds < 0 && d.status().locked) run.lockSeconds = (i + tick) / rate;
        if (afc) d.setAfcOffset(loop.offset(d.toneData()));
    }
    run.text = d.takeText();
    return run;
}

struct Trial {
    std::string expected;
    std::vector<std::int16_t> audio;
};

// The bench's usual channel: its rate and centre, 2 s of noise before the
// transmission and 3 s after it.
SignalOptions trialOptions(std::optional<double> snrDb, std::uint32_t seed) {
    SignalOptions o;
    o.snrDb = snrDb;
    o.seed = seed;
    o.sampleRate = kRate;
    o.centreHz = receiver.centreHz;
    o.leadSeconds = 2.0;
    o.tailSeconds = 3.0;
    return o;
}

Trial makeTrial(SignalOptions o, std::uint32_t seed, std::size_t length) {
    o.seed = seed;
    o.sampleRate = kRate;
    o.centreHz = receiver.centreHz;
    o.leadSeconds = 2.0;
    o.tailSeconds = 3.0;
    const std::string text = messageText("FA" + std::to_string(10 + seed % 90), messageBody(seed, length));
    return {printedText(text), modulate(transmissionWords(text, 5.0, 2.0), o)};
}

// Runs job(k) for k = 0 .. count-1 on up to four threads (one when the
// library's single decoder does the work).
void parallelFor(int count, const std::function<void(int)>& job) {
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    const unsigned threads = receiver.library ? 1u : std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned w = 0; w < threads; ++w)
        pool.emplace_back([&] {
            for (int k; (k = next++) < count;) job(k);
        });
    for (auto& th : pool) th.join();
}

// Character error rate over `trials` messages, trials spread over threads.
double characterErrorRate(const SignalOptions& o, int trials, bool afc, std::size_t length = 800) {
    std::atomic<std::size_t> errors{0}, total{0};
    parallelFor(trials, [&](int k) {
        const Trial t = makeTrial(o, 1000 + static_cast<std::uint32_t>(k), length);
        errors += editDistance(decode(t.audio, afc).text, t.expected);
        total += t.expected.size();
    });
    return static_cast<double>(errors) / static_cast<double>(total);
}

void cerTable(int trials) {
    std::printf("Character error rate, %d messages of ~800 characters per point, 12 kHz\n", trials);
    std::printf("  SNR dB (2500 Hz)   static AWGN   Rayleigh 0.3 Hz   phase broken at tone changes\n");
    for (int snr = -10; snr <= 3; ++snr) {
        SignalOptions o;
        o.snrDb = snr;
        const double awgn = characterErrorRate(o, trials, false);
        SignalOptions broken = o;
        broken.phaseBreaks = true;
        const double keyed = characterErrorRate(broken, trials, false);
        o.fadingDopplerHz = 0.3;
        const double fading = characterErrorRate(o, trials, false);
        std::printf("  %+4d               %7.3f %%     %7.3f %%         %7.3f %%\n", snr, 100 * awgn, 100 * fading,
                    100 * keyed);
        std::fflush(stdout);
    }
}

struct HeaderCount {
    int neverSent = 0;  // name none of the messages sent
    int undecided = 0;  // show a character as undecided ("*")
};

// Start codes in `text` whose header ("ZCZC", a blank and four characters)
// names none of the messages sent, what header expansion would name
// wrongly (a start code cut short by the end of the text counts too), and
// those that show their doubt instead.
HeaderCount checkHeaders(const std::string& text, const std::vector<std::string>& sent) {
    HeaderCount count;
    for (std::size_t at = 0; (at = text.find("ZCZC", at)) != std::string::npos; at += 4) {
        const std::string header = text.substr(at, 9);
        if (std::any_of(sent.begin(), sent.end(), [&](const std::string& m) { return header.size() == 9 && m.starts_with(header); }))
            continue;
        if (header.find('*') != std::string::npos)
            ++count.undecided;
        else
            ++count.neverSent;
    }
    return count;
}

// Noise with a 1-second fragment of a transmission (never a whole message)
// every 10 s, as when the band is scanned: no fragment proves a signal.
void fragments(double minutes) {
    const auto samples = static_cast<std::size_t>(minutes * 60.0 * kRate);
    const std::size_t every = static_cast<std::size_t>(10 * kRate), length = static_cast<std::size_t>(kRate);
    SignalOptions o;
    o.snrDb = 0.0;
    o.sampleRate = kRate;
    o.centreHz = receiver.centreHz;
    o.seed = 78;
    auto audio = channelOnly(minutes * 60.0, o);
    std::vector<std::string> sent;
    std::vector<std::int16_t> transmission;
    for (std::uint32_t m = 0; transmission.size() < samples; ++m) {
        const std::string text = messageText("FB" + std::to_string(10 + m), messageBody(300 + m, 400));
        sent.push_back(printedText(text));
        o.seed = 400 + m;
        const auto part = modulate(transmissionWords(text, 5.0, 2.0), o);
        transmission.insert(transmission.end(), part.begin(), part.end());
    }
    for (std::size_t at = every / 2; at + length <= samples; at += every)
        std::copy_n(transmission.begin() + static_cast<std::ptrdiff_t>(at), length, audio.begin() + static_cast<std::ptrdiff_t>(at));
    const std::string text = decode(audio, true).text;
    std::printf("Characters printed on %.0f minutes of noise with 1-second fragments of a transmission at 0 dB: %zu,"
                " headers never sent %d\n",
                minutes, text.size(), checkHeaders(text, sent).neverSent);
}

void noiseOnly(double minutes) {
    SignalOptions o;
    o.snrDb = 0.0;
    o.sampleRate = kRate;
    o.seed = 77;
    const Run noisy = decode(channelOnly(minutes * 60.0, o), true);
    const std::vector<std::int16_t> silence(static_cast<std::size_t>(60 * kRate), 0);
    const Run quiet = decode(silence, true);
    std::printf("Characters printed on %.0f minutes of white noise: %zu (locked: %s); on 1 minute of silence: %zu\n",
                minutes, noisy.text.size(), noisy.lockSeconds >= 0 ? "yes" : "never", quiet.text.size());
    // A message followed by a minute of noise: nothing may follow its end.
    for (double snr : {-7.0, 0.0}) {
        std::size_t after = 0;
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SignalOptions m;
            m.snrDb = snr;
            Trial t = makeTrial(m, seed, 200);
            m.seed = seed + 500;
            m.sampleRate = kRate;
            const auto tail = channelOnly(60.0, m);
            t.audio.insert(t.audio.end(), tail.begin(), tail.end());
            const std::string text = decode(t.audio, false).text;
            const auto end = text.rfind("NNNN\n");
            after += end == std::string::npos ? 0 : text.size() - end - 5;
        }
        std::printf("Characters printed in the minute of noise after each of 4 messages at %+.0f dB: %zu\n", snr, after);
    }
    fragments(20.0);
}

void lockTimes() {
    std::printf("Lock after phasing starts (10 s phasing after 2 s of noise), and first correct\n"
                "character when a message starts mid-stream without phasing:\n");
    for (double snr : {0.0, -5.0, -8.0}) {
        std::vector<double> locks, firsts;
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SignalOptions o;
            o.snrDb = snr;
            o.seed = seed;
            o.leadSeconds = 2.0;
            const std::string text = messageText("FA01", messageBody(seed, 200));
            const Run r = decode(modulate(transmissionWords(text, 10.0, 1.0), o), false);
            locks.push_back(r.lockSeconds < 0 ? 99.0 : r.lockSeconds - o.leadSeconds);
            // Mid-stream: the body alone, no phasing, no lead.
            const std::string body = messageBody(seed, 200);
            const auto words = transmissionWords(body, 0.0, 1.0);
            SignalOptions m = o;
            m.leadSeconds = 0.0;
            const auto audio = modulate(words, m);
            Decoder d;
            Tuning t;
            d.setTuning(t);
            double first = 99.0;
            const std::string expected = printedText(body);
            std::string got;
            for (std::size_t i = 0; i < audio.size() && first > 90; i += 120) {
                d.process(audio.data() + i, std::min<std::size_t>(120, audio.size() - i), kRate);
                got += d.takeText();
                // Text is right once its last four characters stand in the sent text.
                if (got.size() >= 4 && expected.find(got.substr(got.size() - 4)) != std::string::npos)
                    first = (i + 120) / kRate;
            }
            firsts.push_back(first);
        }
        std::sort(locks.begin(), locks.end());
        std::sort(firsts.begin(), firsts.end());
        std::printf("  %+5.1f dB: lock median %.2f s, worst %.2f s; mid-stream first text median %.2f s, worst %.2f s\n",
                    snr, locks[locks.size() / 2], locks.back(), firsts[firsts.size() / 2], firsts.back());
    }
}

void speed() {
    for (double rate : {kRate, 48000.0}) {
        SignalOptions o;
        o.snrDb = -3.0;
        o.sampleRate = rate;
        const std::string text = messageText("FA01", messageBody(5, 4000));
        const auto audio = modulate(transmissionWords(text, 5.0, 2.0), o);
        // Processor time of this thread, so that other work on the machine
        // does not count.
        const double start = threadSeconds();
        const Run r = decode(audio, false, rate);
        const double used = threadSeconds() - start;
        const double seconds = audio.size() / rate;
        std::printf("Speed: %.0f s of %.0f kHz audio in %.3f s of one core = %.0f x real time (CER %.3f %%)\n",
                    seconds, rate / 1000, used, seconds / used,
                    100.0 * editDistance(r.text, printedText(text)) / printedText(text).size());
    }
}

void robustness(int trials) {
    std::printf("Robustness at 0 dB, CER over %d messages (application AFC on where marked):\n", trials);
    struct Case {
        const char* name;
        std::function<void(SignalOptions&)> set;
        bool afc;
    };
    const Case cases[] = {
        {"plain", [](SignalOptions&) {}, false},
        {"+60 Hz offset, AFC", [](SignalOptions& o) { o.offsetHz = 60; }, true},
        {"-60 Hz offset, AFC", [](SignalOptions& o) { o.offsetHz = -60; }, true},
        {"20 Hz/min drift, AFC", [](SignalOptions& o) { o.driftHzPerMinute = 20; }, true},
        {"20 Hz/min drift, no AFC", [](SignalOptions& o) { o.driftHzPerMinute = 20; }, false},
        {"+500 ppm baud", [](SignalOptions& o) { o.baudErrorPpm = 500; }, false},
        {"-500 ppm baud", [](SignalOptions& o) { o.baudErrorPpm = -500; }, false},
        {"2 impulses/s", [](SignalOptions& o) { o.impulsesPerSecond = 2; }, false},
        {"station -6 dB at +250 Hz", [](SignalOptions& o) { o.interfererDb = -6; o.interfererOffsetHz = 250; }, false},
        {"station -6 dB at -250 Hz", [](SignalOptions& o) { o.interfererDb = -6; o.interfererOffsetHz = -250; }, false},
        {"phasing signals swapped", [](SignalOptions& o) { o.alphaPhasingInDx = true; }, false},
        {"phase broken at tone changes", [](SignalOptions& o) { o.phaseBreaks = true; }, false},
    };
    for (const auto& c : cases) {
        SignalOptions o;
        o.snrDb = 0.0;
        c.set(o);
        std::printf("  %-28s %7.3f %%\n", c.name, 100 * characterErrorRate(o, trials, c.afc));
        std::fflush(stdout);
    }
}

// CER with one property of the signal at each of `values`, at each SNR;
// the decoder on its own, as for a recording: no application AFC.
void sweepTable(const char* what, const char* unit, std::initializer_list<double> values,
                std::initializer_list<double> snrs, int trials, const std::function<void(SignalOptions&, double)>& set) {
    std::printf("CER against %s, no application AFC, %d messages per point:\n  %-8s", what, trials, unit);
    for (double snr : snrs) std::printf("   %+5.0f dB ", snr);
    std::printf("\n");
    for (double value : values) {
        std::printf("  %+8.0f", value);
        for (double snr : snrs) {
            SignalOptions o;
            o.snrDb = snr;
            set(o, value);
            std::printf("   %7.3f %%", 100 * characterErrorRate(o, trials, false));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

void offsetTable(int trials) {
    sweepTable("tuning offset", "Hz", {0.0, 20.0, -20.0, 40.0, -40.0, 80.0, -80.0, 150.0, -150.0}, {-7.0, 0.0}, trials,
               [](SignalOptions& o, double hz) { o.offsetHz = hz; });
}

// Transmitters whose shift is not the nominal 170 Hz.
void shiftTable(int trials) {
    sweepTable("the transmitter's shift", "shift Hz", {150.0, 160.0, 170.0, 180.0, 190.0}, {-10.0, -8.0}, trials,
               [](SignalOptions& o, double hz) { o.shiftHz = hz; });
}

void driftTable(int trials) {
    std::printf("CER against drift from the tuned centre (about 2 minutes per message), %d messages per point:\n", trials);
    std::printf("  drift Hz/min        -7 dB       0 dB\n");
    struct Case {
        double drift;
        bool afc;
    };
    for (const Case c : {Case{20, false}, Case{-20, false}, Case{60, false}, Case{-60, false}, Case{60, true}}) {
        std::printf("  %+4.0f %-12s", c.drift, c.afc ? "(AFC on)" : "");
        for (double snr : {-7.0, 0.0}) {
            SignalOptions o;
            o.snrDb = snr;
            o.driftHzPerMinute = c.drift;
            std::printf("   %7.3f %%", 100 * characterErrorRate(o, trials, c.afc));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

// Messages whose "ZCZC" line comes through intact, of nine.
void headers() {
    std::printf("Header lines intact, of 9 messages (5 s phasing, ~200 characters):\n");
    for (double snr : {-8.0, -9.0, -10.0}) {
        std::atomic<int> intact{0};
        parallelFor(9, [&](int k) {
            SignalOptions o;
            o.snrDb = snr;
            const auto seed = static_cast<std::uint32_t>(k + 1);
            const Trial t = makeTrial(o, seed, 200);
            const std::string header = t.expected.substr(0, t.expected.find('\n') + 1);
            if (decode(t.audio, false).text.find(header) != std::string::npos) ++intact;
        });
        std::printf("  %+5.1f dB: %d\n", snr, intact.load());
        std::fflush(stdout);
    }
}

// A recording that begins on a station's phasing, its header soon after
// (as a receiver switched on late hears it): the tones are found off-tune
// just as the header begins.
void shortPhasing() {
    constexpr int kSeeds = 24;
    constexpr double kPhasing = 1.75;
    std::printf("Header lines intact after %.2f s of phasing at the start of a recording, of %d messages, no application"
                " AFC:\n  offset Hz    +10 dB    0 dB\n",
                kPhasing, kSeeds);
    for (double hz : {-150.0, -120.0, -100.0, -95.0, -90.0, -75.0, -50.0, 50.0, 75.0, 90.0, 95.0, 100.0, 105.0, 120.0, 150.0}) {
        std::printf("  %+5.0f", hz);
        for (double snr : {10.0, 0.0}) {
            std::atomic<int> intact{0};
            parallelFor(kSeeds, [&](int k) {
                SignalOptions o = trialOptions(snr, 200 + static_cast<std::uint32_t>(k));
                o.offsetHz = hz;
                o.leadSeconds = 0.0;
                o.tailSeconds = 2.0;
                const std::string text = messageText("EE39", messageBody(o.seed, 200));
                if (decode(modulate(transmissionWords(text, kPhasing, 2.0), o), false).text.starts_with("ZCZC EE39\n")) ++intact;
            });
            std::printf("   %6d", intact.load());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

// Other signals inside the search range must not capture the decoder.
void capture(int trials) {
    std::printf("CER at 0 dB with a second signal, no application AFC, %d messages per case:\n", trials);
    struct Case {
        const char* name;
        std::function<void(SignalOptions&)> set;
    };
    const Case cases[] = {
        {"station -6 dB at +250 Hz", [](SignalOptions& o) { o.interfererDb = -6; o.interfererOffsetHz = 250; }},
        {"station -6 dB at -250 Hz", [](SignalOptions& o) { o.interfererDb = -6; o.interfererOffsetHz = -250; }},
        {"-100 Hz; station -6 dB at +150 Hz", [](SignalOptions& o) { o.offsetHz = -100; o.interfererDb = -6; o.interfererOffsetHz = 150; }},
        {"+100 Hz; station -6 dB at -150 Hz", [](SignalOptions& o) { o.offsetHz = 100; o.interfererDb = -6; o.interfererOffsetHz = -150; }},
        // A carrier 100 Hz from a tone lies in a null of its bit filter.
        {"carrier +6 dB at +185 Hz", [](SignalOptions& o) { o.carrierDb = 6; o.carrierOffsetHz = 185; }},
        {"-50 Hz; carrier +6 dB at +135 Hz", [](SignalOptions& o) { o.offsetHz = -50; o.carrierDb = 6; o.carrierOffsetHz = 135; }},
        {"+50 Hz; carrier +6 dB at -135 Hz", [](SignalOptions& o) { o.offsetHz = 50; o.carrierDb = 6; o.carrierOffsetHz = -135; }},
    };
    for (const auto& c : cases) {
        SignalOptions o;
        o.snrDb = 0.0;
        c.set(o);
        std::printf("  %-36s %7.3f %%\n", c.name, 100 * characterErrorRate(o, trials, false));
        std::fflush(stdout);
    }
}


// Three messages in one transmission, each after idle and its own phasing.
struct Transmission {
    std::vector<std::string> messages;  // as printed
    std::vector<std::int16_t> audio;
};

Transmission threeMessages(double snr, std::uint32_t seed, double fadingDopplerHz = 0.0, double baudErrorPpm = 0.0) {
    Transmission t;
    std::vector<std::uint8_t> words;
    for (std::uint32_t m = 0; m < 3; ++m) {
        static const char* areas = "ABDEFGHIKL";
        const std::string id = std::string(1, areas[(seed + m) % 10]) + static_cast<char>('A' + (seed * 3 + m) % 26) +
                               std::to_string(10 + (seed * 7 + m * 13) % 90);
        const std::string text = messageText(id, messageBody(seed * 10 + m, 200));
        t.messages.push_back(printedText(text));
        const auto w = transmissionWords(text, 5.0, 4.0);
        words.insert(words.end(), w.begin(), w.end());
    }
    SignalOptions o = trialOptions(snr, seed);
    o.fadingDopplerHz = fadingDopplerHz;
    o.baudErrorPpm = baudErrorPpm;
    t.audio = modulate(words, o);
    return t;
}


// Where `message` best fits inside `text` (free text on either side of
// it): how many of its leading characters have no exact counterpart
// there, and where in `text` the fit ends.
struct Fit {
    std::size_t lostStart = 0;
    std::size_t end = 0;
};

Fit fitInside(const std::string& message, const std::string& text) {
    const std::size_t n = message.size(), m = text.size();
    std::vector<std::vector<std::size_t>> cost(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = 1; i <= n; ++i) {
        cost[i][0] = i;
        for (std::size_t j = 1; j <= m; ++j)
            cost[i][j] = std::min({cost[i - 1][j] + 1, cost[i][j - 1] + 1,
                                   cost[i - 1][j - 1] + (message[i - 1] != text[j - 1] ? 1u : 0u)});
    }
    Fit fit;
    std::size_t j = static_cast<std::size_t>(std::min_element(cost[n].begin(), cost[n].end()) - cost[n].begin());
    fit.end = j;
    std::size_t i = n;
    fit.lostStart = n;
    while (i > 0) {
        if (j > 0 && message[i - 1] == text[j - 1] && cost[i][j] == cost[i - 1][j - 1]) {
            fit.lostStart = --i;
            --j;
        } else if (j > 0 && cost[i][j] == cost[i - 1][j - 1] + 1) {
            --i, --j;
        } else if (cost[i][j] == cost[i - 1][j] + 1) {
            --i;
        } else if (j > 0) {
            --j;
        } else {
            --i;
        }
    }
    return fit;
}

// ZCZC in `text` not at the start of a line.
int headersInsideLines(const std::string& text) {
    int inside = 0;
    for (std::size_t at = 0; (at = text.find("ZCZC", at)) != std::string::npos; at += 4)
        if (at > 0 && text[at - 1] != '\n') ++inside;
    return inside;
}

// Weak messages after idle and phasing: starts lost, headers read in the
// wrong case, headers intact or never sent, and the delay of the first character.
std::size_t garbage(const std::string& text, const std::string& expected);

void starts(bool afc = false) {
    std::printf("Three messages per transmission, seeds 11-30 (60 messages)%s:\n", afc ? ", AFC on" : "");
    struct Case {
        double snr, doppler;
    };
    for (const Case c : {Case{-10.0, 0.0}, Case{-9.0, 0.0}, Case{-3.0, 0.3}}) {
        std::atomic<int> lost{0}, figures{0}, exact{0}, never{0}, undecided{0}, inside{0};
        std::atomic<std::size_t> errors{0}, total{0}, bad{0};
        parallelFor(20, [&](int k) {
            const Transmission t = threeMessages(c.snr, 11 + static_cast<std::uint32_t>(k), c.doppler);
            const std::string text = decode(t.audio, afc).text;
            std::string all;
            for (const std::string& m : t.messages) {
                all += m;
                if (fitInside(m, text).lostStart >= 4) ++lost;
                if (text.find(m.substr(0, m.find('\n') + 1)) != std::string::npos) ++exact;
            }
            for (std::size_t at = 0; (at = text.find("+:+:", at)) != std::string::npos; ++at) ++figures;
            const HeaderCount headers = checkHeaders(text, t.messages);
            never += headers.neverSent;
            undecided += headers.undecided;
            inside += headersInsideLines(text);
            errors += editDistance(text, all);
            bad += garbage(text, all);
            total += all.size();
        });
        std::printf("  %+5.1f dB%s: lost start %d, figures-case headers %d, exact headers %d, headers never sent %d"
                    " (with \"*\" %d), headers inside a line %d, CER %.2f %%, garbage %zu characters\n",
                    c.snr, c.doppler > 0 ? ", Rayleigh 0.3 Hz" : "", lost.load(), figures.load(), exact.load(),
                    never.load(), undecided.load(), inside.load(),
                    100.0 * static_cast<double>(errors) / static_cast<double>(total), bad.load());
        std::fflush(stdout);
    }
}

// Characters of `text` in runs of at least `shortest` that have no exact
// counterpart in `expected`: garbage printed as such, not a letter misread.
std::size_t garbageRuns(const std::string& text, const std::string& expected, std::size_t shortest);

// What a listener far from the station sees: three messages per
// transmission, each after idle and phasing, the last followed by idle
// and noise. Characters printed after where the last message ends (idle
// and noise are never text), runs of 5 or more characters never sent,
// headers inside a line, starts lost and the error rate.
void weakEnd(bool afc = false) {
    std::printf("Weak signal, three messages per transmission%s:\n", afc ? ", AFC on" : "");
    struct Case {
        double snr;
        int seeds;
    };
    for (const Case c : {Case{-10.0, 60}, Case{-11.0, 30}, Case{-12.0, 20}}) {
        std::atomic<int> lost{0}, never{0}, inside{0}, printedAfter{0};
        std::atomic<std::size_t> errors{0}, total{0}, runs{0}, after{0};
        parallelFor(c.seeds, [&](int k) {
            const Transmission t = threeMessages(c.snr, 101 + static_cast<std::uint32_t>(k));
            const std::string text = decode(t.audio, afc).text;
            std::string all;
            for (const std::string& m : t.messages) {
                all += m;
                if (fitInside(m, text).lostStart >= 4) ++lost;
            }
            never += checkHeaders(text, t.messages).neverSent;
            inside += headersInsideLines(text);
            errors += editDistance(text, all);
            total += all.size();
            runs += garbageRuns(text, all, 5);
            const std::size_t trailing = text.size() - fitInside(t.messages.back(), text).end;
            after += trailing;
            if (trailing > 0) ++printedAfter;
        });
        std::printf("  %+5.1f dB, %d messages: CER %.2f %%, lost start %d, headers never sent %d, headers inside a line %d,"
                    " garbage in runs of 5 or more %zu characters, characters after the last message %zu (in %d of %d"
                    " transmissions)\n",
                    c.snr, 3 * c.seeds, 100.0 * static_cast<double>(errors) / static_cast<double>(total), lost.load(),
                    never.load(), inside.load(), runs.load(), after.load(), printedAfter.load(), c.seeds);
        std::fflush(stdout);
    }
}

// A transmitter or sound card whose clock is off (a card at 47,952 Hz
// taken for 48,000 Hz gives +1000 ppm): three messages per transmission,
// each followed by idle. The idle and the noise after the last message
// are never text: characters printed after where the last message ends.
void clockOffsets() {
    constexpr int kSeeds = 30;
    std::printf("Clock offset, three messages per transmission each followed by idle, seeds 11-%d:\n", 10 + kSeeds);
    for (double ppm : {-1000.0, 1000.0}) {
        for (double snr : {0.0, -7.0}) {
            std::atomic<std::size_t> errors{0}, total{0}, after{0};
            std::atomic<int> printedAfter{0};
            parallelFor(kSeeds, [&](int k) {
                const Transmission t = threeMessages(snr, 11 + static_cast<std::uint32_t>(k), 0.0, ppm);
                const std::string text = decode(t.audio, false).text;
                std::string all;
                for (const std::string& m : t.messages) all += m;
                errors += editDistance(text, all);
                total += all.size();
                const std::size_t trailing = text.size() - fitInside(t.messages.back(), text).end;
                after += trailing;
                if (trailing > 0) ++printedAfter;
            });
            std::printf("  %+5.0f ppm, %+3.0f dB: CER %.3f %%, characters after the last message %zu (in %d of %d"
                        " transmissions)\n",
                        ppm, snr, 100.0 * static_cast<double>(errors) / static_cast<double>(total), after.load(),
                        printedAfter.load(), kSeeds);
            std::fflush(stdout);
        }
    }
}

// Marks the characters of `text` that have no exact counterpart in
// `expected` on a best alignment.
std::vector<bool> unmatched(const std::string& text, const std::string& expected) {
    const std::size_t n = text.size(), m = expected.size();
    std::vector<std::vector<std::size_t>> cost(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = 0; i <= n; ++i)
        for (std::size_t j = 0; j <= m; ++j)
            cost[i][j] = i == 0 ? j : j == 0 ? i
                       : std::min({cost[i - 1][j] + 1, cost[i][j - 1] + 1,
                                   cost[i - 1][j - 1] + (text[i - 1] != expected[j - 1] ? 1u : 0u)});
    std::vector<bool> bad(n, false);
    for (std::size_t i = n, j = m; i > 0;) {
        if (j > 0 && text[i - 1] == expected[j - 1] && cost[i][j] == cost[i - 1][j - 1]) {
            --i, --j;
        } else if (j > 0 && cost[i][j] == cost[i][j - 1] + 1) {
            --j;  // lost, not garbage
        } else {
            bad[i - 1] = true;
            if (j > 0 && cost[i][j] == cost[i - 1][j - 1] + 1) --j;
            --i;
        }
    }
    return bad;
}

// Characters of `text` that have no exact counterpart in `expected` on a
// best alignment: garbage printed, as opposed to characters lost.
std::size_t garbage(const std::string& text, const std::string& expected) {
    const std::vector<bool> bad = unmatched(text, expected);
    return static_cast<std::size_t>(std::count(bad.begin(), bad.end(), true));
}

std::size_t garbageRuns(const std::string& text, const std::string& expected, std::size_t shortest) {
    const std::vector<bool> bad = unmatched(text, expected);
    std::size_t inRuns = 0, run = 0;
    for (std::size_t i = 0; i <= bad.size(); ++i) {
        if (i < bad.size() && bad[i]) {
            ++run;
            continue;
        }
        if (run >= shortest) inRuns += run;
        run = 0;
    }
    return inRuns;
}

// Station A is cut mid-text; 2 s later station B, 60 Hz higher, begins,
// either with its phasing or mid-message. 0 dB, application AFC on.
void stationChanges() {
    constexpr int kChanges = 40;
    std::printf("Station changes, %d seeds, 0 dB, station B +60 Hz 2 s after A is cut, AFC on:\n", kChanges);
    for (bool phasing : {true, false}) {
        std::atomic<int> ownLine{0}, never{0};
        std::atomic<std::size_t> bad{0};
        parallelFor(kChanges, [&](int k) {
            const auto seed = static_cast<std::uint32_t>(100 + k);
            const std::string idA = "A" + std::string(1, static_cast<char>('A' + seed % 26)) + std::to_string(10 + seed % 90);
            const std::string idB = "B" + std::string(1, static_cast<char>('A' + (seed * 7) % 26)) + std::to_string(10 + (seed * 3) % 90);
            const std::string textA = messageText(idA, messageBody(seed, 300));
            const std::string textB = messageText(idB, messageBody(seed + 1000, 200));
            // A stops after a seed-dependent share of its text.
            const std::size_t cut = textA.size() * (30 + seed % 50) / 100;
            SignalOptions a = trialOptions(0.0, seed);
            a.tailSeconds = 0.0;
            auto audio = modulate(transmissionWords(textA.substr(0, cut), 5.0, 0.0), a);
            SignalOptions b = trialOptions(0.0, seed + 5000);
            b.offsetHz = 60.0;
            std::string sentB = textB;
            if (!phasing) sentB = textB.substr(textB.size() / 2);
            const auto audioB = modulate(transmissionWords(sentB, phasing ? 5.0 : 0.0, 2.0), b);
            audio.insert(audio.end(), audioB.begin(), audioB.end());

            const std::string text = decode(audio, true).text;
            std::string expected = printedText(textA.substr(0, cut));
            if (phasing && !expected.ends_with('\n')) expected += '\n';
            expected += printedText(sentB);
            bad += garbage(text, expected);
            never += checkHeaders(text, {printedText(textA), printedText(textB)}).neverSent;
            const std::string header = "ZCZC " + idB;
            if (text.starts_with(header) || text.find("\n" + header) != std::string::npos) ++ownLine;
        });
        if (phasing)
            std::printf("  with phasing: B's header starts a line %d of %d, garbage %zu characters, headers never sent %d\n",
                        ownLine.load(), kChanges, bad.load(), never.load());
        else
            std::printf("  mid-message, no phasing: garbage %zu characters, headers never sent %d\n", bad.load(),
                        never.load());
        std::fflush(stdout);
    }
}

// Delay from the end of the first character's second copy to its printing.
void firstCharacterDelay() {
    std::printf("First character after phasing, seconds after its second copy (8 messages):\n");
    for (double snr : {0.0, -8.0}) {
        std::vector<double> delays;
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            const SignalOptions o = trialOptions(snr, seed);
            constexpr double kPhasing = 5.0;
            const std::string text = messageText("FA01", messageBody(seed, 200));
            const auto words = transmissionWords(text, kPhasing, 2.0);
            const auto audio = modulate(words, o);
            // DX word k fills slot 2k of 70 ms, its RX repeat slot 2k + 5.
            std::size_t first = 0;
            while (words[first] == ccir476::kPhasingDx || ccir476::letterText(words[first]).empty()) ++first;
            const double secondCopy = o.leadSeconds + static_cast<double>(2 * first + 6) * 0.07;
            Decoder d;
            Tuning tuning;
            tuning.centreHz = kCentre;
            d.setTuning(tuning);
            double shown = 99.0;
            for (std::size_t i = 0; i < audio.size() && shown > 90; i += 60) {
                d.process(audio.data() + i, std::min<std::size_t>(60, audio.size() - i), kRate);
                if (!d.takeText().empty()) shown = (i + 60) / kRate;
            }
            delays.push_back(shown - secondCopy);
        }
        std::sort(delays.begin(), delays.end());
        std::printf("  %+5.1f dB: median %.2f s, worst %.2f s\n", snr, delays[delays.size() / 2], delays.back());
    }
}

// Recordings above 48 kHz: the worst level at which a tone folds onto
// 300-3500 Hz, and CER with a carrier 30 dB above the station at 50.04 kHz.
void fastRecordings() {
    std::printf("Recordings above 48 kHz, reduced to 48 kHz:\n");
    for (double rate : {96000.0, 192000.0}) {
        const std::uint64_t step = RateReducer::stepFor(rate, 48000.0);
        const double reduced = rate / static_cast<double>(step);
        double worst = -200.0;
        for (double band = 300.0; band <= 3500.0; band += 100.0) {
            for (double image = reduced - band; image < rate / 2; image += reduced) {
                for (double f : {image, image + 2 * band}) {
                    if (f >= rate / 2) continue;
                    std::vector<std::int16_t> tone(static_cast<std::size_t>(rate / 10));
                    for (std::size_t n = 0; n < tone.size(); ++n)
                        tone[n] = static_cast<std::int16_t>(std::lround(30000 * std::cos(2 * std::numbers::pi * f * n / rate)));
                    RateReducer r(step);
                    std::vector<std::int16_t> out;
                    for (auto x : tone) r.push(x, out);
                    double power = 0.0;
                    for (std::size_t n = 100; n + 100 < out.size(); ++n) power += static_cast<double>(out[n]) * out[n];
                    power /= static_cast<double>(out.size() - 200);
                    worst = std::max(worst, 10 * std::log10(std::max(power, 1e-6) / (30000.0 * 30000.0 / 2)));
                }
            }
        }
        SignalOptions o;
        o.snrDb = 0.0;
        o.sampleRate = rate;
        o.centreHz = kCentre;
        o.carrierDb = 30.0;
        o.carrierOffsetHz = 48000.0 + 40.0;  // lands 40 Hz above the centre at 48 kHz
        o.leadSeconds = 2.0;
        o.tailSeconds = 3.0;
        const std::string text = messageText("FA01", messageBody(3, 400));
        const auto audio = modulate(transmissionWords(text, 5.0, 2.0), o);
        RateReducer r(step);
        std::vector<std::int16_t> out;
        const double start = threadSeconds();
        for (auto x : audio) r.push(x, out);
        r.finish(out);
        const double reduction = static_cast<double>(audio.size()) / rate / (threadSeconds() - start);
        const std::string expected = printedText(text);
        const double cer = static_cast<double>(editDistance(decode(out, false, reduced).text, expected)) / expected.size();
        std::printf("  %.0f kHz: worst alias onto 300-3500 Hz %.1f dB; carrier +30 dB at 50.04 kHz, 0 dB: CER %.2f %%;"
                    " reduced at %.0f x real time\n",
                    rate / 1000, worst, 100 * cer, reduction);
    }
}

// Messages without a header line at -9 dB: first characters printed as Z or
// C that were sent as something else.
void falseStarts() {
    constexpr int kMessages = 108;
    constexpr std::size_t kFirst = 6;
    std::atomic<int> falseZc{0}, compared{0};
    parallelFor(kMessages, [&](int k) {
        const SignalOptions o = trialOptions(-9.0, 2000 + static_cast<std::uint32_t>(k));
        const std::string body = messageBody(o.seed, 60) + "\r\n";
        const std::string expected = printedText(body);
        const std::string text = decode(modulate(transmissionWords(body, 5.0, 2.0), o), false).text;
        for (std::size_t i = 0; i < kFirst && i < text.size() && i < expected.size(); ++i) {
            ++compared;
            if ((text[i] == 'Z' || text[i] == 'C') && text[i] != expected[i]) ++falseZc;
        }
    });
    std::printf("Messages without a header at -9 dB: %d of %d first characters falsely Z or C\n", falseZc.load(),
                compared.load());
}

void resamplerResidual() {
    std::printf("Resampler, clean tone over its residual:");
    for (double rate : {8000.0, 11025.0, 12000.0, 44100.0, 48000.0}) std::printf("  %.3f kHz %.1f dB", rate / 1000, resamplerToneOverResidualDb(rate));
    std::printf("\n");
}

// A sound server that stalls and resumes cuts a few tens of milliseconds
// from the stream, and may leave silence where the player ran dry: the
// bit timing and the carrier's phase jump mid-message. Characters lost
// beyond those of the same message decoded whole, averaged over cut points
// spread across a bit and a character; ideally one or two.
void cutsAndGaps() {
    struct Channel {
        double rate, centre, snr;
    };
    const Channel channels[] = {{12000, 1000, 20}, {12000, 1000, 0}, {48000, 2000, 20}, {48000, 2000, 0}};
    constexpr int kPoints = 8;
    std::printf("Characters lost to a cut mid-message (beyond the whole message), mean of %d cut points:\n", kPoints);
    std::printf("  cut ms  silence s   12k/1000 Hz/+20 dB  12k/1000 Hz/0 dB  48k/2000 Hz/+20 dB  48k/2000 Hz/0 dB\n");
    struct Message {
        std::string expected;
        std::vector<std::int16_t> audio;
        std::size_t wholeErrors;
        double textStart;  // seconds
    };
    std::vector<Message> messages;
    for (const Channel& c : channels) {
        SignalOptions o = trialOptions(c.snr, 7);
        o.sampleRate = c.rate;
        o.centreHz = c.centre;
        const std::string text = messageText("FA37", messageBody(37, 200));
        Message m{printedText(text), modulate(transmissionWords(text, 5.0, 2.0), o), 0, o.leadSeconds + 5.0};
        Receiver r{c.centre, false};
        std::swap(receiver, r);
        m.wholeErrors = editDistance(decode(m.audio, false, c.rate).text, m.expected);
        std::swap(receiver, r);
        messages.push_back(std::move(m));
    }
    for (double cutMs : {10.0, 30.0, 50.0, 100.0}) {
        for (double silence : {0.0, 0.5, 3.0}) {
            std::printf("  %6.0f  %9.1f", cutMs, silence);
            for (std::size_t ch = 0; ch < std::size(channels); ++ch) {
                const Channel& c = channels[ch];
                const Message& m = messages[ch];
                std::atomic<long> lost{0};
                parallelFor(kPoints, [&](int k) {
                    // 8 s into the text, points 13 ms apart: across a bit and a character.
                    const auto at = static_cast<std::size_t>((m.textStart + 8.0 + 0.013 * k) * c.rate);
                    const auto cut = static_cast<std::size_t>(cutMs / 1000.0 * c.rate);
                    std::vector<std::int16_t> audio(m.audio.begin(), m.audio.begin() + static_cast<std::ptrdiff_t>(at));
                    audio.resize(audio.size() + static_cast<std::size_t>(silence * c.rate), 0);
                    audio.insert(audio.end(), m.audio.begin() + static_cast<std::ptrdiff_t>(at + cut), m.audio.end());
                    Decoder d;
                    Tuning t;
                    t.centreHz = c.centre;
                    d.setTuning(t);
                    const auto tick = static_cast<std::size_t>(c.rate / 4);
                    for (std::size_t i = 0; i < audio.size(); i += tick)
                        d.process(audio.data() + i, std::min(tick, audio.size() - i), c.rate);
                    lost += static_cast<long>(editDistance(d.takeText(), m.expected)) - static_cast<long>(m.wholeErrors);
                });
                std::printf("  %18.1f", static_cast<double>(lost) / kPoints);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "tune") {  // a short check of the points that matter most
        for (double snr : {-8.0, -7.0, 3.0}) {
            SignalOptions o;
            o.snrDb = snr;
            const double awgn = characterErrorRate(o, 12, false);
            o.fadingDopplerHz = 0.3;
            std::printf("%+.0f dB: static %.3f %%, fading %.3f %%\n", snr, 100 * awgn,
                        100 * characterErrorRate(o, 12, false));
        }
        return 0;
    }
    const bool quick = mode == "quick";
    if (mode == "changes") {
        stationChanges();
        fragments(20.0);
        return 0;
    }
    if (mode == "library") {  // the harness: C interface, 1000 Hz, AFC on
        receiver = {1000.0, argc < 3 || std::string(argv[2]) != "engine"};
        std::printf("Through %s, centre 1000 Hz:\n", receiver.library ? "the library's C interface" : "the engine in-process");
        starts(true);
        weakEnd(true);
        stationChanges();
        fragments(20.0);
        if (receiver.library) QuitSitorBStuff();
        return 0;
    }
    if (mode == "cuts") {
        cutsAndGaps();
        return 0;
    }
    if (mode == "speed") {
        speed();
        return 0;
    }
    if (mode == "weak") {
        weakEnd();
        return 0;
    }
    if (mode == "starts") {
        starts();
        weakEnd();
        clockOffsets();
        stationChanges();
        firstCharacterDelay();
        falseStarts();
        resamplerResidual();
        fastRecordings();
        return 0;
    }
    if (mode == "tracking") {  // finding and following the station, and headers
        offsetTable(6);
        shiftTable(6);
        driftTable(6);
        headers();
        shortPhasing();
        capture(4);
        return 0;
    }
    speed();
    resamplerResidual();
    fastRecordings();
    noiseOnly(quick ? 2.0 : 10.0);
    lockTimes();
    robustness(quick ? 2 : 6);
    offsetTable(quick ? 2 : 6);
    shiftTable(quick ? 2 : 6);
    driftTable(quick ? 2 : 6);
    headers();
    shortPhasing();
    starts();
    weakEnd();
    clockOffsets();
    stationChanges();
    falseStarts();
    firstCharacterDelay();
    capture(quick ? 2 : 4);
    cerTable(quick ? 4 : 20);
    return 0;
}
