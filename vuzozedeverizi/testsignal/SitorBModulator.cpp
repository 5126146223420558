/*
 * Builds test audio of a SITOR-B transmission: text becomes DX words, interleave pairs each with
 * its RX repeat, and render keys them as two-tone FSK at 100 baud, seven bits per word. On the
 * same sample loop it adds optional fading, drift, a keyed interferer, a steady carrier, white
 * noise and impulse bursts. One seeded mt19937_64 drives every random choice in a fixed order, so
 * a seed always gives the same audio.
 */
#include "SitorBModulator.h"

#include "Ccir476.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace sitorb::test {
namespace {

constexpr double kBaud = 100.0;
constexpr double kShiftHalf = 85.0;
constexpr double kTotalRms = 3000.0;  // leaves headroom for impulses to clip
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The on-air bit sequence: DX word k in slot 2k, its RX repeat in slot 2k+5.
std::vector<std::uint8_t> interleave(const std::vector<std::uint8_t>& dx, bool alphaPhasingInDx) {
    // With alphaPhasingInDx the DX phasing slots carry alpha and the RX ones carry repetition
    // instead of the usual pair.
    const std::uint8_t phasingDx = alphaPhasingInDx ? ccir476::kAlpha : ccir476::kPhasingDx;
    const std::uint8_t phasingRx = alphaPhasingInDx ? ccir476::kRepetition : ccir476::kPhasingRx;
    std::vector<std::uint8_t> slots;
    // Two extra rounds let the last two words' repeats go out; their DX slots are filled with
    // alpha. For three words this gives 10 slots, with word k at slot 2k and its repeat at
    // 2(k+2)+1 = 2k+5.
    const std::size_t n = dx.size() + 2;
    for (std::size_t k = 0; k < n; ++k) {
        const bool phasing = k < dx.size() && dx[k] == ccir476::kPhasingDx;
        slots.push_back(k < dx.size() ? (phasing ? phasingDx : dx[k]) : ccir476::kAlpha);
        // In the first two rounds, and wherever the repeated word is phasing, the RX slot carries
        // RX phasing.
        const bool repeat = k >= 2 && dx[k - 2] != ccir476::kPhasingDx;
        slots.push_back(repeat ? dx[k - 2] : phasingRx);
    }
    return slots;
}

// Flat Rayleigh fading as a sum of sinusoids with unit mean power.
class Fader {
public:
    // Each path's Doppler shift is dopplerHz times the cosine of a random angle, and its phase is
    // random; the braced list draws the angle before the phase.
    Fader(double dopplerHz, std::mt19937_64& rng) {
        std::uniform_real_distribution<double> u(0.0, kTwoPi);
        for (auto& p : paths_) p = {dopplerHz * std::cos(u(rng)), u(rng)};
    }
    std::complex<double> gain(double t) const {
        std::complex<double> g;
        for (const auto& [f, phi] : paths_) g += std::polar(1.0, kTwoPi * f * t + phi);
        // The 24 unit phasors with independent phases sum to power 24 on average, so scaling by
        // 1/sqrt(24) gives unit mean power.
        return g / std::sqrt(static_cast<double>(paths_.size()));
    }

private:
    std::array<std::pair<double, double>, 24> paths_{};
};

struct Levels {
    double signal;  // peak amplitude of the wanted station
    double noise;   // standard deviation of the white noise
};

Levels levels(const SignalOptions& o) {
    const double noiseShare =
        o.snrDb ? (o.sampleRate / 2.0 / 2500.0) / std::pow(10.0, *o.snrDb / 10.0) : 0.0;
    const double interfererShare = o.interfererDb ? std::pow(10.0, *o.interfererDb / 10.0) : 0.0;
    const double carrierShare = o.carrierDb ? std::pow(10.0, *o.carrierDb / 10.0) : 0.0;
    // Noise, interferer and carrier are each a power ratio to the signal, so the powers add up to
    // kTotalRms squared. At 12000 Hz and 0 dB SNR, noiseShare is 6000/2500 = 2.4, signal power
    // 9e6/3.4 ≈ 2.65e6, peak amplitude about 2301 and noise deviation about 2520.
    const double signalPower = kTotalRms * kTotalRms / (1.0 + noiseShare + interfererShare + carrierShare);
    return {std::sqrt(2.0 * signalPower), std::sqrt(signalPower * noiseShare)};
}

// Renders the channel around an optional wanted bit stream.
std::vector<std::int16_t> render(const std::vector<std::uint8_t>& slots, const SignalOptions& o) {
    std::mt19937_64 rng(o.seed);
    const Levels lv = levels(o);
    const double fs = o.sampleRate;
    // A positive ppm error shortens each bit: +100 ppm gives about 9.999 ms instead of 10 ms.
    const double bitSeconds = 1.0 / (kBaud * (1.0 + o.baudErrorPpm * 1e-6));
    const double signalSeconds = slots.size() * 7 * bitSeconds;
    const auto total = static_cast<std::size_t>((o.leadSeconds + signalSeconds + o.tailSeconds) * fs);
    const auto lead = static_cast<std::size_t>(o.leadSeconds * fs);

    std::normal_distribution<double> gauss(0.0, 1.0);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::optional<Fader> fader;
    // The fader draws from rng before the interferer's start time, so changing this order changes
    // every later random value.
    if (o.fadingDopplerHz > 0.0) fader.emplace(o.fadingDopplerHz, rng);

    // The interferer keys random valid words with its own timing.
    const auto& valid = ccir476::validCodes();
    std::uint8_t interfererWord = valid[0];
    // Starting at -1 makes bit 0 differ, so a fresh word is drawn at the interferer's first
    // sample.
    long interfererBit = -1;
    const double interfererStart = uniform(rng) * 0.01;
    const double interfererAmp = o.interfererDb ? lv.signal * std::pow(10.0, *o.interfererDb / 20.0) : 0.0;

    const double carrierAmp = o.carrierDb ? lv.signal * std::pow(10.0, *o.carrierDb / 20.0) : 0.0;
    const double carrierStep = kTwoPi * (o.centreHz + o.carrierOffsetHz) / fs;

    double phase = 0.0, interfererPhase = 0.0;
    bool lastBit = false;
    std::complex<double> gain = 1.0, nextGain = 1.0;
    constexpr std::size_t kFadeStep = 32;
    std::size_t impulseLeft = 0;
    const double impulseChance = o.impulsesPerSecond / fs;

    std::vector<std::int16_t> out(total);
    for (std::size_t n = 0; n < total; ++n) {
        double x = 0.0;
        const double t = static_cast<double>(n) / fs;
        if (n >= lead && !slots.empty()) {
            const double ts = t - o.leadSeconds;
            const auto bitIndex = static_cast<std::size_t>(ts / bitSeconds);
            if (bitIndex < slots.size() * 7) {
                // Bits go out least significant first, seven per slot.
                const bool b = (slots[bitIndex / 7] >> (bitIndex % 7)) & 1;
                // Without phaseBreaks the phase runs on across tone changes, as from one
                // continuous oscillator.
                if (o.phaseBreaks && b != lastBit) phase = kTwoPi * uniform(rng);
                lastBit = b;
                const double f = o.centreHz + o.offsetHz + o.driftHzPerMinute * ts / 60.0 +
                                 ((b != o.invert) ? o.shiftHz / 2 : -o.shiftHz / 2);
                phase = std::fmod(phase + kTwoPi * f / fs, kTwoPi);
                if (fader) {
                    // The complex fading gain is computed every 32 samples and linearly
                    // interpolated in between to save work.
                    if ((n - lead) % kFadeStep == 0) {
                        gain = fader->gain(ts);
                        nextGain = fader->gain(ts + kFadeStep / fs);
                    }
                    const double w = static_cast<double>((n - lead) % kFadeStep) / kFadeStep;
                    const std::complex<double> g = gain + (nextGain - gain) * w;
                    // This is the real part of the complex gain times e^(j·phase), so fading
                    // changes both amplitude and phase.
                    x = lv.signal * (g.real() * std::cos(phase) - g.imag() * std::sin(phase));
                } else {
                    x = lv.signal * std::cos(phase);
                }
            }
        }
        if (interfererAmp > 0.0 && t >= interfererStart) {
            const auto bit = static_cast<long>((t - interfererStart) * kBaud);
            if (bit != interfererBit && bit % 7 == 0)
                interfererWord = valid[static_cast<std::size_t>(uniform(rng) * valid.size()) % valid.size()];
            interfererBit = bit;
            const bool b = (interfererWord >> (bit % 7)) & 1;
            // The interferer always uses a fixed ±85 Hz shift and exact 100 baud, whatever shiftHz
            // and baudErrorPpm say.
            const double f = o.centreHz + o.interfererOffsetHz + (b ? kShiftHalf : -kShiftHalf);
            interfererPhase = std::fmod(interfererPhase + kTwoPi * f / fs, kTwoPi);
            x += interfererAmp * std::cos(interfererPhase);
        }
        // The carrier's phase is computed from the sample index rather than accumulated.
        if (carrierAmp > 0.0) x += carrierAmp * std::cos(std::fmod(carrierStep * static_cast<double>(n), kTwoPi));
        if (lv.noise > 0.0) x += lv.noise * gauss(rng);
        if (impulseChance > 0.0) {
            if (impulseLeft == 0 && uniform(rng) < impulseChance)
                impulseLeft = static_cast<std::size_t>(fs / 1000.0);
            if (impulseLeft > 0) {
                --impulseLeft;
                x += 32767.0 * (uniform(rng) * 2.0 - 1.0);
            }
        }
        // Clamping keeps impulses and large peaks within the int16 range.
        out[n] = static_cast<std::int16_t>(std::clamp(std::lround(x), -32768L, 32767L));
    }
    return out;
}

}  // namespace

std::string messageText(const std::string& id, const std::string& body) {
    return "ZCZC " + id + "\r\n" + body + "\r\nNNNN\r\n";
}

std::vector<std::uint8_t> transmissionWords(const std::string& text, double phasingSeconds,
                                            double idleSeconds) {
    // Each DX word occupies two slots of 70 ms.
    const auto count = [](double seconds) { return static_cast<std::size_t>(seconds / 0.14 + 0.5); };
    std::vector<std::uint8_t> words(count(phasingSeconds), ccir476::kPhasingDx);
    const auto body = ccir476::encode(text);
    words.insert(words.end(), body.begin(), body.end());
    words.insert(words.end(), count(idleSeconds), ccir476::kAlpha);
    return words;
}

std::vector<std::int16_t> modulate(const std::vector<std::uint8_t>& dxWords, const SignalOptions& options) {
    return render(interleave(dxWords, options.alphaPhasingInDx), options);
}

std::vector<std::int16_t> channelOnly(double seconds, const SignalOptions& options) {
    SignalOptions o = options;
    o.leadSeconds = seconds;
    o.tailSeconds = 0.0;
    // With no slots, render produces only the channel, for leadSeconds.
    return render({}, o);
}

std::string printedText(const std::string& text) {
    std::string out;
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != '\r'; });
    return out;
}

}  // namespace sitorb::test
