#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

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

inline constexpr std::size_t kToneBins = 250;       // bin b = b * 10 Hz
inline constexpr std::size_t kDisplayColumns = 1000;

// One SITOR-B decoder: 16-bit mono samples in, UTF-8 text and status out.
// Not thread-safe; the caller serialises access.
class Decoder {
public:
    Decoder();
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    void setTuning(const Tuning& tuning);
    void setAfcOffset(double hz);

    // Samples at sampleRate (kMinSampleRate..kMaxSampleRate); a change of
    // rate reconfigures, other rates are ignored.
    void process(const std::int16_t* samples, std::size_t count, double sampleRate);

    // Text decoded since the last call (UTF-8, no carriage returns).
    std::string takeText();
    LockStatus status() const;
    std::array<std::uint32_t, kToneBins> toneData() const;
    std::array<std::uint8_t, kDisplayColumns> displayData() const;

    // Forget all signal state (lock, timing, text not yet taken stays).
    void reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sitorb
