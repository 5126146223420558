#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace messages {

// Recordings shorter than this hold no message worth decoding and are skipped.
inline constexpr std::uint64_t kMinimumRecordingBytes = 1000;

// The recording queue's members, which the main window keeps.
struct RecordingQueueState {
    QStringList& files;          // queued recordings (paths), head first
    std::int64_t& state;         // 0 idle, 1 preparing a part, 2 handed over, 3 playing
    std::int64_t& position;      // file offset of the head's next part; 0: the head is a new file
    std::uint64_t& bytesToRead;  // length of the part being prepared
    QString& partText;           // ", part N of M", empty for a recording of one part
    double& fileStartTime;       // Unix seconds at which the head's first part was prepared
};

// A part ready to be read and handed over.
struct PreparedPart {
    QString file;
    std::uint64_t offset = 0;  // file offset of its first byte
    std::uint64_t length = 0;  // bytes
};

// In state 0 with files queued: takes the next part of the head file, sets
// the queue's members to describe it and the part after it, and moves the
// state to 1. The head leaves the queue with its last part. A head that
// cannot be decoded (missing, unreadable, too short, not a canonical PCM WAV
// file) leaves the queue without a part, so the next file's turn comes at
// the next call.
std::optional<PreparedPart> prepareNextPart(RecordingQueueState& queue, double nowUnixSeconds);

// One part converted for the signal library.
struct PartHandOver {
    std::vector<std::int16_t> samples;  // 16-bit mono, ending in three seconds of silence
    std::int64_t sampleRate = 0;
    std::uint64_t startTime = 0;  // Unix seconds of the first sample
};

// Reads the part of the recording at path that starts at offset and is
// length bytes long (an offset inside the header means right after it), for
// a recording that began at baseUnixSeconds. Nothing when the file cannot
// be decoded or its samples do not fit in memory.
std::optional<PartHandOver> readPartHandOver(const QString& path, std::uint64_t offset, std::uint64_t length,
                                             std::uint64_t baseUnixSeconds);

}  // namespace messages
