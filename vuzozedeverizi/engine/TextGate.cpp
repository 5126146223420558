#include "TextGate.h"

#include <utility>

namespace sitorb {

void TextGate::good(const std::string& text, bool idle, bool strong) {
    if (quiet_) return;
    if (afterIdle_ && !idle && !strong) {
        bad();
        return;
    }
    if (!idle && !afterIdle_) out_.append(static_cast<std::size_t>(stars_), '*');
    stars_ = 0;
    out_ += text;
    afterIdle_ = idle;
}

void TextGate::bad() {
    if (quiet_) return;
    if (++stars_ > kLongestRun) {
        stars_ = 0;
        quiet_ = true;
    }
}

void TextGate::resume() {
    quiet_ = false;
    stars_ = 0;
    afterIdle_ = true;
}

std::string TextGate::take() { return std::exchange(out_, {}); }

void TextGate::reset() { resume(); }

}  // namespace sitorb
