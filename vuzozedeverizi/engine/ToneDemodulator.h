#pragma once

#include <array>
#include <complex>

namespace sitorb {

// Envelopes of the two tones (B and Y) out of filters matched to one bit,
// and the bit sums themselves for detection across bits: each tone's sum
// against its reference, where on the references' period (samples) the
// bit it sums began, and which tone is B. Each sample stands for the
// millisecond around it, so the bit begins half a sample before the first
// sample summed: a phase taken there carries on unbroken to the next bit.
struct ToneSample {
    float b = 0.0f;
    float y = 0.0f;
    std::complex<float> upper, lower;
    float start = 0.0f;
    bool bIsUpper = true;
};

// Non-coherent detection of the two FSK tones in 1 kHz complex baseband:
// each tone is moved to 0 Hz and summed over one bit (10 ms). The tones lie
// 85 Hz either side of an offset from the baseband's 0 Hz.
class ToneDemodulator {
public:
    static constexpr int kSamplesPerBit = 10;
    static constexpr double kNoiseOffsetHz = 300.0;
    static constexpr double kShiftHalfHz = 85.0;

    ToneDemodulator();
    // Invert off: B is the upper tone, +85 Hz.
    void setInvert(bool invert) { invert_ = invert; }
    // Where the tones' centre lies in the baseband, Hz.
    void setOffset(double hz);
    // Whether the filters, where they stand, show the keying of tones
    // centred at hz: one of the tones lies within 30 Hz of a filter (the
    // tones lie near where they are looked for, or about a shift away).
    // Between, both tones fall near the filters' nulls, where bits read
    // from them keep neither their timing nor their phase.
    bool showsKeyingAt(double hz) const;
    ToneSample push(std::complex<float> z);
    // Mean energy of noise alone at the output of one tone's bit filter,
    // measured 300 Hz either side of the tuned centre. Each side is averaged
    // alone and the quieter one counts, so that a station on one side does
    // not pass for noise.
    double noiseEnergy() const;
    // How far the tones lie above where they are expected, Hz, from the
    // phase each tone turns through from one bit to the next, averaged over
    // about 0.3 s: a tone kept for two bits weighs most, the tone that is
    // off and noise weigh little. Valid within +-50 Hz; what lies 100 Hz
    // from a tone falls in a null of the bit filters and does not count.
    double frequencyError() const;
    void reset();

private:
    static constexpr int kPeriod = 200;  // 85 Hz repeats every 200 samples at 1 kHz

    std::array<std::complex<float>, kPeriod> upper_{}, lower_{};
    std::array<std::complex<double>, kSamplesPerBit> upperRing_{}, lowerRing_{};
    std::complex<double> upperSum_, lowerSum_;
    std::array<std::complex<double>, kSamplesPerBit> upperSums_{}, lowerSums_{};  // the bit sums of the last bit
    std::complex<double> turn_;  // bit sums times those a bit before, averaged
    double offsetHz_ = 0.0;
    std::complex<double> shift_{1.0, 0.0}, shiftStep_{1.0, 0.0};  // moves the tones' centre to 0 Hz
    int n_ = 0;
    bool invert_ = false;

    // Hann-windowed probes at -/+300 Hz, read once per bit.
    static constexpr int kProbe = 20;
    std::array<std::complex<float>, kProbe> recent_{};
    std::array<std::array<std::complex<float>, kProbe>, 2> probe_{};
    std::array<double, 2> sideNoise_{};
    long probes_ = 0;
};

}  // namespace sitorb
