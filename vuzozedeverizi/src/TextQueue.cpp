#include "TextQueue.h"

#include <cstring>

#include "Utf8.h"

namespace vz {

void TextQueue::append(const std::string& text) {
    std::lock_guard lock(mutex_);
    text_ += text;
    if (text_.size() > limit_) {
        std::size_t cut = text_.size() - limit_;
        while (cut < text_.size() && isUtf8ContinuationByte(text_[cut])) ++cut;
        text_.erase(0, cut);
    }
}

std::size_t TextQueue::read(char* dst, std::size_t max) {
    std::lock_guard lock(mutex_);
    const std::size_t n = utf8PrefixLength(text_, max);
    std::memcpy(dst, text_.data(), n);
    text_.erase(0, n);
    return n;
}

}  // namespace vz
