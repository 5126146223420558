/*
 * Measures how cleanly the resampler shifts a tone: two seconds of a 2060 Hz cosine are mixed down
 * by 2000 Hz, a single complex exponential at the 60 Hz difference is fitted to the output, and
 * the fitted tone's power is returned over the leftover power in dB.
 */
#include "ResamplerResidual.h"

#include "Resampler.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

namespace sitorb::test {

double resamplerToneOverResidualDb(double inputRate) {
    constexpr double kMix = 2000.0, kTone = 2060.0;
    constexpr std::size_t kSettled = 500;  // past the filter's start
    Resampler r;
    r.configure(inputRate);
    r.setMixFrequency(kMix);
    std::vector<std::int16_t> audio(static_cast<std::size_t>(inputRate * 2));
    for (std::size_t n = 0; n < audio.size(); ++n)
        audio[n] = static_cast<std::int16_t>(
            std::lround(16000.0 * std::cos(2.0 * std::numbers::pi * kTone * double(n) / inputRate)));
    std::vector<std::complex<float>> out;
    r.process(audio.data(), audio.size(), out);
    // Radians per output sample of the expected 60 Hz tone, assuming the output runs at
    // Resampler::kOutputRate.
    const double w = 2.0 * std::numbers::pi * (kTone - kMix) / Resampler::kOutputRate;
    std::complex<double> fit{};
    for (std::size_t n = kSettled; n < out.size(); ++n)
        fit += std::complex<double>(out[n]) * std::polar(1.0, -w * double(n));
    // Each exponential term has unit magnitude, so the mean correlation is the least-squares
    // amplitude and phase of the tone; the output must hold more than kSettled samples.
    fit /= static_cast<double>(out.size() - kSettled);
    double tone = 0.0, error = 0.0;
    for (std::size_t n = kSettled; n < out.size(); ++n) {
        const std::complex<double> ideal = fit * std::polar(1.0, w * double(n));
        tone += std::norm(ideal);
        error += std::norm(std::complex<double>(out[n]) - ideal);
    }
    // A perfect fit makes error zero and the ratio infinite.
    return 10.0 * std::log10(tone / error);
}

}  // namespace sitorb::test
