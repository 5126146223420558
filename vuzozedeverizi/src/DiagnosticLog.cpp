#include "DiagnosticLog.h"

#include <cstring>
#include <ctime>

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
    std::size_t n = text_.size() < capacity - 1 ? text_.size() : capacity - 1;
    std::memcpy(dst, text_.data(), n);
    dst[n] = '\0';
    text_.erase(0, n);
    return n;
}

}  // namespace vz
