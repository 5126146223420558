#pragma once

#include <cstddef>
#include <string_view>

namespace vz {

inline bool isUtf8ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The largest n <= max such that text[0, n) ends on a character boundary.
inline std::size_t utf8PrefixLength(std::string_view text, std::size_t max) {
    if (max >= text.size()) return text.size();
    std::size_t n = max;
    while (n > 0 && isUtf8ContinuationByte(text[n])) --n;
    return n;
}

}  // namespace vz
