#pragma once

#include "DiversityCombiner.h"

#include <cstdint>

namespace sitorb {

// The soft bits of a received 7-bit word, every bit equally sure.
inline SlotLlr soft(std::uint8_t word, float strength) {
    SlotLlr s{};
    for (int i = 0; i < 7; ++i) s[i] = ((word >> i) & 1) ? strength : -strength;
    return s;
}

}  // namespace sitorb
