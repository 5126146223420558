#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace vz {

// "YYYY-MM-DD hh:mm:ss UTC", or "?" for a time the calendar cannot show.
std::string utcText(std::int64_t unixSeconds);

// Diagnostic lines gathered until the application fetches them. Each line
// starts with the UTC time. Past the limit, new lines are counted, not kept.
class DiagnosticLog {
public:
    explicit DiagnosticLog(std::size_t limit) : limit_(limit) {}

    void add(const std::string& line);
    // Copies the gathered text (at most capacity - 1 bytes, whole lines when
    // one fits) NUL-terminated to dst and forgets what was copied; returns the
    // byte count without the NUL.
    std::size_t take(char* dst, std::size_t capacity);

private:
    std::mutex mutex_;
    std::string text_;
    std::size_t droppedLines_ = 0;
    const std::size_t limit_;
};

}  // namespace vz
