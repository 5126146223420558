#pragma once

#include "EngineTypes.h"

#include <array>
#include <cstdint>

namespace sitorb {

// The demodulator display: one level per 1 ms sample of the detector over
// the last second; 255 is all B tone, 0 all Y tone, 128 neither.
class DisplayTrace {
public:
    void push(float b, float y);
    std::array<std::uint8_t, kDisplayColumns> snapshot() const;
    void reset();

private:
    std::array<std::uint8_t, kDisplayColumns> ring_{};
    std::size_t head_ = 0;
};

}  // namespace sitorb
