#pragma once

#include "EngineTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace sitorb {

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
