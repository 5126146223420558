#pragma once

#include <cstdint>
#include <span>

namespace messages {

// The canonical 44-byte header of a PCM WAV recording: "RIFF", "WAVE", a
// 16-byte "fmt " chunk at byte 12 and the "data" chunk at byte 36, so the
// samples always begin at byte 44.
struct WavHeader {
    static constexpr std::uint64_t kBytes = 44;
    // The signal library decodes 8 kHz and more; the upper bound, the highest
    // rate of sound cards, keeps an hour's part within memory.
    static constexpr std::uint32_t kMinSampleRate = 8000;
    static constexpr std::uint32_t kMaxSampleRate = 192000;

    std::uint32_t channels = 0;       // 1 mono, 2 stereo (left first)
    std::uint32_t sampleRate = 0;     // Hz
    std::uint32_t bitsPerSample = 0;  // 8 (unsigned) or 16 (signed little-endian)
    std::uint64_t dataSize = 0;       // bytes of samples after the header, as far as the file holds them

    std::uint64_t bytesPerFrame() const { return std::uint64_t(channels) * (bitsPerSample / 8); }
    std::uint64_t bytesPerSecond() const { return bytesPerFrame() * sampleRate; }
    std::uint64_t bytesPerHour() const { return bytesPerSecond() * 3600; }
};

enum class WavHeaderOutcome {
    Valid,
    TooShort,                // fewer than 44 bytes
    NotRiffWave,             // no "RIFF" ... "WAVE" tags
    NotCanonical,            // the format chunk or the data chunk is not where the canonical header has it
    NotPcm,                  // an audio format other than 1 (integer PCM)
    UnsupportedChannels,     // neither mono nor stereo
    UnsupportedSampleRate,   // outside kMinSampleRate .. kMaxSampleRate
    UnsupportedSampleWidth,  // neither 8 nor 16 bits
    NoAudio,                 // not one whole frame of samples after the header
};

struct WavHeaderReading {
    WavHeaderOutcome outcome = WavHeaderOutcome::TooShort;
    WavHeader header;  // meaningful only when the outcome is Valid
};

// Reads the header from the first bytes of a file that is fileLength bytes
// long. The data size is clipped to the bytes the file holds after the
// header; a data size of 0, left by a recorder that stopped before finishing
// its header, stands for everything up to the end of the file.
WavHeaderReading readWavHeader(std::span<const std::uint8_t> firstBytes, std::uint64_t fileLength);

}  // namespace messages
