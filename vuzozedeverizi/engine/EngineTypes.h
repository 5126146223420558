#pragma once

#include "vuzozedeverizi.h"

#include <cstddef>
#include <cstdint>

// The types and sizes that the decoder's stages share with its users.
namespace sitorb {

// Tuning shared by every decoder. centreHz is the audio centre frequency
// itself (the C entry point removes the 30 Hz that the application adds).
struct Tuning {
    double centreHz = 2000.0;
    bool invert = false;
    bool unshiftOnSpace = false;
    double relockWaitSeconds = 30.0;
    int relockMaxNoise = 8;
};

struct LockStatus {
    bool good = false;
    bool bad = false;
    bool phase = false;
    std::uint8_t errors = 0;
    std::uint16_t seconds = 0;
    bool locked = false;
};

// The sample rates a decoder takes.
inline constexpr double kMinSampleRate = 8000.0;
inline constexpr double kMaxSampleRate = 48000.0;

// The tone data and the display as the library's contract sizes them.
inline constexpr std::size_t kToneBins = VZ_TONE_BINS;
inline constexpr double kToneBinHz = VZ_TONE_BIN_HZ;  // bin b = b * kToneBinHz
inline constexpr std::size_t kDisplayColumns = VZ_DISPLAY_COLUMNS;

}  // namespace sitorb
