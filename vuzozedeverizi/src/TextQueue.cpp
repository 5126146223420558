#include "TextQueue.h"

#include <cstring>

namespace vz {

namespace {
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Largest n <= max such that text[0, n) ends on a character boundary.
std::size_t boundaryAtOrBefore(const std::string& text, std::size_t max) {
    if (max >= text.size()) return text.size();
    std::size_t n = max;
    while (n > 0 && isContinuationByte(text[n])) --n;
    return n;
}
}  // namespace

void TextQueue::append(const std::string& text) {
    std::lock_guard lock(mutex_);
    text_ += text;
    if (text_.size() > limit_) {
        std::size_t cut = text_.size() - limit_;
        while (cut < text_.size() && isContinuationByte(text_[cut])) ++cut;
        text_.erase(0, cut);
    }
}

std::size_t TextQueue::read(char* dst, std::size_t max) {
    std::lock_guard lock(mutex_);
    const std::size_t n = boundaryAtOrBefore(text_, max);
    std::memcpy(dst, text_.data(), n);
    text_.erase(0, n);
    return n;
}

}  // namespace vz
