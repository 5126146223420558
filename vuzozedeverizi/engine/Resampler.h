#pragma once

#include <complex>
#include <cstdint>
#include <memory>
#include <vector>

namespace sitorb {

// Mixes 16-bit audio down by a frequency and resamples it to complex
// baseband at a fixed rate, whatever the input rate.
class Resampler {
public:
    static constexpr double kOutputRate = 1000.0;

    // An input rate below the output rate (at most one output per input
    // sample, which the filter phases assume) or not finite is refused and
    // leaves the resampler as it was.
    bool configure(double inputRate);
    // The audio frequency that lands at 0 Hz.
    void setMixFrequency(double hz);
    // Until a rate is configured, samples are dropped and nothing comes out.
    void process(const std::int16_t* samples, std::size_t count, std::vector<std::complex<float>>& out);
    void reset();

    // The anti-alias filters for one input rate: kPhases + 1 filters of
    // `taps` each, the last for an output instant that rounds up to a
    // whole input sample.
    struct FilterBank {
        std::size_t taps = 0;
        std::vector<float> coefficients;
    };
    static constexpr int kPhases = 32;
    // The Kaiser-windowed low-pass filters for an input rate, phase p
    // (0 to kPhases) delayed by p / kPhases - 0.5 samples, each summing to
    // 1 / 32768.
    static FilterBank design(double inputRate);

private:
    double inputRate_ = 0.0;
    double mixHz_ = 0.0;
    std::complex<double> rotor_{1.0, 0.0};
    std::complex<double> step_{1.0, 0.0};
    std::size_t taps_ = 0;
    std::shared_ptr<const FilterBank> bank_;    // shared by every resampler at this rate
    std::vector<float> real_, imag_;  // the mixed samples' parts: twice taps_, each written twice
    std::size_t head_ = 0;
    double stride_ = 0.0;     // input samples per output sample
    double untilNext_ = 0.0;  // input samples until the next output
    std::size_t sinceRenorm_ = 0;
};

}  // namespace sitorb
