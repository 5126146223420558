#include "DisplayTrace.h"

#include <algorithm>
#include <cmath>

namespace sitorb {

void DisplayTrace::push(float b, float y) {
    const float sum = b + y;
    const float level = sum > 0.0f ? 127.5f + 127.5f * (b - y) / sum : 127.5f;
    ring_[head_] = static_cast<std::uint8_t>(std::clamp(std::lround(level), 0L, 255L));
    head_ = (head_ + 1) % kDisplayColumns;
}

std::array<std::uint8_t, kDisplayColumns> DisplayTrace::snapshot() const {
    std::array<std::uint8_t, kDisplayColumns> out{};
    std::rotate_copy(ring_.begin(), ring_.begin() + static_cast<long>(head_), ring_.end(), out.begin());
    return out;
}

void DisplayTrace::reset() {
    ring_.fill(128);
    head_ = 0;
}

}  // namespace sitorb
