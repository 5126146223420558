#pragma once

#include <cstddef>
#include <mutex>
#include <string>

namespace vz {

// Decoded UTF-8 text waiting for the application. A read never ends inside
// a character; when the queue outgrows its limit the oldest text is dropped.
class TextQueue {
public:
    explicit TextQueue(std::size_t limit = 4u << 20) : limit_(limit) {}

    void append(const std::string& text);
    // Copies at most max bytes to dst and removes them; returns the count.
    std::size_t read(char* dst, std::size_t max);

private:
    std::mutex mutex_;
    std::string text_;
    const std::size_t limit_;
};

}  // namespace vz
