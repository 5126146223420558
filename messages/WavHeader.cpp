#include "messages/WavHeader.h"

#include <algorithm>
#include <cstring>

namespace messages {

namespace {

std::uint32_t littleEndian(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;)
        value = (value << 8) | bytes[offset + i];
    return value;
}

bool hasTag(std::span<const std::uint8_t> bytes, std::size_t offset, const char (&tag)[5]) {
    return std::memcmp(bytes.data() + offset, tag, 4) == 0;
}

WavHeaderReading refused(WavHeaderOutcome outcome) { return {outcome, {}}; }

}  // namespace

WavHeaderReading readWavHeader(std::span<const std::uint8_t> firstBytes, std::uint64_t fileLength) {
    if (firstBytes.size() < WavHeader::kBytes || fileLength < WavHeader::kBytes)
        return refused(WavHeaderOutcome::TooShort);
    if (!hasTag(firstBytes, 0, "RIFF") || !hasTag(firstBytes, 8, "WAVE"))
        return refused(WavHeaderOutcome::NotRiffWave);
    if (!hasTag(firstBytes, 12, "fmt ") || littleEndian(firstBytes, 16, 4) != 16 || !hasTag(firstBytes, 36, "data"))
        return refused(WavHeaderOutcome::NotCanonical);
    if (littleEndian(firstBytes, 20, 2) != 1)
        return refused(WavHeaderOutcome::NotPcm);

    WavHeader header;
    header.channels = littleEndian(firstBytes, 22, 2);
    header.sampleRate = littleEndian(firstBytes, 24, 4);
    header.bitsPerSample = littleEndian(firstBytes, 34, 2);
    if (header.channels != 1 && header.channels != 2)
        return refused(WavHeaderOutcome::UnsupportedChannels);
    if (header.sampleRate < WavHeader::kMinSampleRate || header.sampleRate > WavHeader::kMaxSampleRate)
        return refused(WavHeaderOutcome::UnsupportedSampleRate);
    if (header.bitsPerSample != 8 && header.bitsPerSample != 16)
        return refused(WavHeaderOutcome::UnsupportedSampleWidth);

    const std::uint64_t available = fileLength - WavHeader::kBytes;
    const std::uint64_t declared = littleEndian(firstBytes, 40, 4);
    header.dataSize = declared == 0 ? available : std::min(declared, available);
    if (header.dataSize < header.bytesPerFrame())
        return refused(WavHeaderOutcome::NoAudio);
    return {WavHeaderOutcome::Valid, header};
}

}  // namespace messages
