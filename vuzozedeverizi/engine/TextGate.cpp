#include "TextGate.h"

#include <utility>

namespace sitorb {

void TextGate::good(const std::string& text) {
    if (quiet_) {
        if (!holding_) {
            holding_ = true;
            held_ = text;
            return;
        }
        out_ += held_;
        quiet_ = holding_ = false;
        held_.clear();
    }
    out_.append(static_cast<std::size_t>(stars_), '*');
    stars_ = 0;
    out_ += text;
}

void TextGate::bad() {
    if (quiet_) {
        holding_ = false;
        held_.clear();
        return;
    }
    if (++stars_ > kLongestRun) {
        stars_ = 0;
        quiet_ = true;
    }
}

std::string TextGate::take() { return std::exchange(out_, {}); }

void TextGate::reset() {
    stars_ = 0;
    quiet_ = holding_ = false;
    held_.clear();
}

}  // namespace sitorb
