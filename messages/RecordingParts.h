#pragma once

#include "messages/WavHeader.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class QIODevice;

namespace messages {

// One part of a recording: at most an hour of audio, which bounds the buffer
// handed to the signal library in one call.
struct RecordingPart {
    std::uint64_t offset = 0;  // file offset of the part's first byte
    std::uint64_t length = 0;  // bytes; 0 when nothing is left at the offset
    std::uint64_t number = 0;  // 1-based
    std::uint64_t count = 0;   // parts of the whole recording

    bool isLast() const { return number >= count; }
    std::uint64_t nextOffset() const { return offset + length; }
};

// The part that begins at a file offset (WavHeader::kBytes for the first;
// an offset inside the header counts as that): an hour of audio, or what is
// left of the data.
RecordingPart recordingPartAt(const WavHeader& header, std::uint64_t offset);

// ", part N of M" for a recording of several parts; empty for one part.
QString partCaption(const RecordingPart& part);

// The Unix time of the part's first sample when the recording begins at
// baseUnixSeconds: part k starts (k - 1) hours later.
std::uint64_t partStartTime(const WavHeader& header, const RecordingPart& part, std::uint64_t baseUnixSeconds);

// Appends the frames in bytes as 16-bit mono samples: the left channel of a
// stereo recording, and an 8-bit sample v as (v - 128) * 255. A trailing
// incomplete frame is left out.
void appendMonoSamples(std::span<const std::uint8_t> bytes, const WavHeader& header,
                       std::vector<std::int16_t>& samples);

// Reads a part from the open recording and converts it as above, followed
// by three seconds of silence. A file that ends early gives fewer samples.
std::vector<std::int16_t> readPartSamples(QIODevice& file, const WavHeader& header, const RecordingPart& part);

}  // namespace messages
