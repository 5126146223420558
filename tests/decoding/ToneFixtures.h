#pragma once

#include "decoding/ToneData.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

// A spectrum that is 0 except for the listed (bin, magnitude) pairs.
inline ToneData tonesWith(std::initializer_list<std::pair<int, std::uint32_t>> peaks) {
    std::array<std::uint32_t, ToneData::kBins> magnitudes{};
    for (const auto& [bin, magnitude] : peaks)
        magnitudes[std::size_t(bin)] = magnitude;
    return ToneData(magnitudes);
}
