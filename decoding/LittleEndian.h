#pragma once

#include <cstdint>

// The unsigned 32-bit value stored little-endian at bytes, as the signal
// library writes its records on every machine it runs on.
inline std::uint32_t littleEndianUInt32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) | (std::uint32_t(bytes[2]) << 16) |
           (std::uint32_t(bytes[3]) << 24);
}
