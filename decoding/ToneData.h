#pragma once

#include "vuzozedeverizi.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The tone magnitudes of one decoder as the signal library reports them:
// bin b stands for b × kBinHz, so the bins cover 0 to 2,490 Hz.
class ToneData {
public:
    static constexpr int kBins = VZ_TONE_BINS;
    static constexpr double kBinHz = VZ_TONE_BIN_HZ;
    static constexpr std::size_t kBufferBytes = VZ_TONE_DATA_BYTES;  // what the library is handed

    ToneData() = default;
    explicit ToneData(const std::array<std::uint32_t, kBins>& magnitudes) : magnitudes_(magnitudes) {}

    // Reads the little-endian magnitudes from a tone buffer; bins beyond a
    // short buffer read as 0.
    static ToneData fromBytes(const std::uint8_t* bytes, std::size_t size);

    std::uint32_t magnitude(int bin) const { return magnitudes_[std::size_t(bin)]; }

private:
    std::array<std::uint32_t, kBins> magnitudes_{};
};

// The bin (and spectrum pixel column) of a frequency: hz / ToneData::kBinHz,
// computed in floating point and truncated toward zero.
std::int64_t binOfFrequency(double hz);
