#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace messages {

// Recordings are read through libsndfile, which walks the chunks of any WAV
// layout (8- to 32-bit integer, 32- and 64-bit float, WAVE_FORMAT_EXTENSIBLE,
// extra chunks, RF64) and also reads FLAC. What reaches the signal library is
// always 16-bit mono.

// The signal library decodes 8 kHz and more; 192 kHz is the highest rate of sound cards.
inline constexpr std::uint32_t kMinRecordingRate = 8000;
inline constexpr std::uint32_t kMaxRecordingRate = 192000;
// The highest rate the signal library decodes at. Faster recordings are
// reduced on reading, as the library would reduce them on its way in, so an
// hour's part never takes more memory than an hour at this rate.
inline constexpr std::uint32_t kHighestHandOverRate = 48000;
inline constexpr std::uint32_t kSilenceSeconds = 3;

struct RecordingInfo {
    std::uint64_t frames = 0;  // samples per channel
    std::uint32_t sampleRate = 0;
    std::uint32_t channels = 0;
};

// The recording's shape, or why it cannot be decoded: "not a sound file",
// "no audio", "unsupported sample rate" or "could not be read: <system reason>".
// Anything but a regular file is refused before it is opened, so a pipe or
// a device never blocks.
struct RecordingCheck {
    std::optional<RecordingInfo> info;
    QString reason;
};
RecordingCheck checkRecording(const QString& path);

// Samples of the recording handed over per sample given to the library.
std::uint32_t reductionStep(std::uint32_t sampleRate);
// The rate of the samples given to the library.
std::int64_t handOverRate(std::uint32_t sampleRate);

struct PartSamples {
    std::vector<std::int16_t> samples;  // 16-bit mono at handOverRate, ending in three seconds of silence
    std::int64_t sampleRate = 0;
    QString error;  // why the part could not be read; empty when it was read
    bool endedEarly = false;  // the file held less than it did when it was opened: the samples are what it held
};

// Reads `count` frames from frame `first` of one channel (0 left, 1 right;
// a mono recording has only its one) as 16-bit samples: integer samples
// rounded to the nearest 16-bit value, float samples scaled by 32768, and an
// 8-bit value v as (v - 128) * 255. Recordings above kHighestHandOverRate
// are reduced by reductionStep behind an anti-alias low-pass. A
// file that ends early (it was cut while it was read, or its header claims
// more than it holds) gives what it holds and says so; one that holds nothing
// from `first` on gives the error "no audio". Stops with the error "aborted"
// once `cancelled` is set.
PartSamples readRecordingPart(const QString& path, std::uint64_t first, std::uint64_t count, int channel,
                              const std::atomic<bool>& cancelled);

// A recording opened and checked once, and kept open from one part to the
// next: a part that begins where the last one ended continues the same read
// without seeking, so kinds that cannot seek (GSM 6.10, G.721) are read from
// the start to the end.
class OpenRecording {
public:
    explicit OpenRecording(const QString& path);
    ~OpenRecording();
    OpenRecording(const OpenRecording&) = delete;
    OpenRecording& operator=(const OpenRecording&) = delete;

    const RecordingCheck& check() const;
    // Whether a part of the path from frame `first` continues this read: the
    // file is the one opened, unchanged, and the last read ended at `first`.
    bool continues(const QString& path, std::uint64_t first) const;
    // As readRecordingPart, seeking only when `first` is not where the last
    // read ended.
    PartSamples read(std::uint64_t first, std::uint64_t count, int channel, const std::atomic<bool>& cancelled);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace messages
