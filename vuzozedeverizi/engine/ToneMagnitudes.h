#pragma once

#include "EngineTypes.h"
#include "FftwPlanner.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sitorb {

// Tone data: the input audio's spectrum in kToneBins bins of kToneBinHz,
// refreshed four times a second of audio. Levels are logarithmic above the
// median bin (the noise floor), so tones stand out whatever the input level:
// the floor sits at 80, each dB above it adds 10.
class ToneMagnitudes {
public:
    ToneMagnitudes() = default;
    ToneMagnitudes(const ToneMagnitudes&) = delete;
    ToneMagnitudes& operator=(const ToneMagnitudes&) = delete;

    void configure(double sampleRate);
    void push(const std::int16_t* samples, std::size_t count);
    const std::array<std::uint32_t, kToneBins>& bins() const { return bins_; }
    void reset();

private:
    void refresh();

    double rate_ = 0.0;
    std::size_t size_ = 0;     // transform length: 1 / kToneBinHz s
    std::size_t hop_ = 0;      // 0.25 s
    std::size_t sinceRefresh_ = 0;
    std::vector<double> ring_, window_, power_;
    std::size_t head_ = 0;
    FftwPlan fft_;
    std::array<double, kToneBins> smoothed_{};
    std::array<std::uint32_t, kToneBins> bins_{};
};

}  // namespace sitorb
