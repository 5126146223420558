#pragma once

#include "messages/RecordingReader.h"

#include <QString>

#include <cstdint>

namespace messages {

// One part of a recording: at most an hour of audio, which bounds the buffer
// handed to the signal library in one call. Positions count frames (one
// sample per channel) from the first sample of the recording.
struct RecordingPart {
    std::uint64_t first = 0;   // frame of the part's first sample
    std::uint64_t frames = 0;  // 0 when nothing is left at `first`
    std::uint64_t number = 0;  // 1-based
    std::uint64_t count = 0;   // parts of the whole recording

    bool isLast() const { return number >= count; }
    std::uint64_t next() const { return first + frames; }
};

// The part that begins at a frame: an hour of audio, or what is left of it.
RecordingPart recordingPartAt(const RecordingInfo& info, std::uint64_t first);

// ", part N of M" for a recording of several parts; empty for one part.
QString partCaption(const RecordingPart& part);

// The Unix time of the part's first sample when the recording begins at
// baseUnixSeconds: part k starts (k - 1) hours later.
std::uint64_t partStartTime(const RecordingInfo& info, const RecordingPart& part, std::uint64_t baseUnixSeconds);

}  // namespace messages
