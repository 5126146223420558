#include "DiagnosticLog.h"

#include <cstring>
#include <ctime>

#include "Utf8.h"

namespace vz {

std::string utcText(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    char text[40] = "?";
    if (gmtime_r(&t, &tm)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return text;
}

namespace {
std::string utcStamp() { return utcText(std::time(nullptr)) + " "; }
}  // namespace

void DiagnosticLog::add(const std::string& line) {
    std::string entry = utcStamp() + line + "\n";
    std::lock_guard lock(mutex_);
    if (text_.size() + entry.size() > limit_) {
        ++droppedLines_;
        return;
    }
    if (droppedLines_ > 0) {
        entry = utcStamp() + std::to_string(droppedLines_) + " diagnostic lines were dropped\n" + entry;
        droppedLines_ = 0;
    }
    text_ += entry;
}

std::size_t DiagnosticLog::take(char* dst, std::size_t capacity) {
    if (capacity == 0) return 0;
    std::lock_guard lock(mutex_);
    // Whole lines where at least one fits, so that no line is split across
    // two calls; otherwise as much as fits, cut at a character boundary.
    std::size_t n = utf8PrefixLength(text_, capacity - 1);
    if (n > 0 && n < text_.size()) {
        const std::size_t lineEnd = text_.rfind('\n', n - 1);
        if (lineEnd != std::string::npos) n = lineEnd + 1;
    }
    std::memcpy(dst, text_.data(), n);
    dst[n] = '\0';
    text_.erase(0, n);
    return n;
}

}  // namespace vz
