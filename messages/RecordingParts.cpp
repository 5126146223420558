#include "messages/RecordingParts.h"

#include <QIODevice>

#include <algorithm>

namespace messages {

namespace {

constexpr std::uint64_t kSilenceSeconds = 3;
// Read in chunks of whole frames, so the raw bytes of an hour never sit in memory at once.
constexpr std::size_t kReadChunkBytes = std::size_t(1) << 20;

std::int16_t monoSample(const std::uint8_t* frame, std::uint32_t bitsPerSample) {
    if (bitsPerSample == 8)
        return std::int16_t((int(frame[0]) - 128) * 255);
    return std::int16_t(std::uint16_t(frame[0] | (frame[1] << 8)));
}

}  // namespace

RecordingPart recordingPartAt(const WavHeader& header, std::uint64_t offset) {
    const std::uint64_t hour = header.bytesPerHour();
    const std::uint64_t end = WavHeader::kBytes + header.dataSize;
    RecordingPart part;
    part.offset = std::max(offset, WavHeader::kBytes);
    part.count = (header.dataSize + hour - 1) / hour;
    part.number = 1 + (part.offset - WavHeader::kBytes) / hour;
    part.length = part.offset < end ? std::min(hour, end - part.offset) : 0;
    return part;
}

QString partCaption(const RecordingPart& part) {
    if (part.count <= 1)
        return {};
    return QStringLiteral(", part %1 of %2").arg(part.number).arg(part.count);
}

std::uint64_t partStartTime(const WavHeader& header, const RecordingPart& part, std::uint64_t baseUnixSeconds) {
    return baseUnixSeconds + (part.offset - WavHeader::kBytes) / header.bytesPerSecond();
}

void appendMonoSamples(std::span<const std::uint8_t> bytes, const WavHeader& header,
                       std::vector<std::int16_t>& samples) {
    const std::size_t frameBytes = header.bytesPerFrame();
    for (std::size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes)
        samples.push_back(monoSample(bytes.data() + at, header.bitsPerSample));
}

std::vector<std::int16_t> readPartSamples(QIODevice& file, const WavHeader& header, const RecordingPart& part) {
    std::vector<std::int16_t> samples;
    const std::uint64_t silence = kSilenceSeconds * header.sampleRate;
    samples.reserve(part.length / header.bytesPerFrame() + silence);

    if (file.seek(qint64(part.offset))) {
        std::vector<std::uint8_t> chunk(kReadChunkBytes);
        std::size_t carried = 0;  // bytes of an incomplete frame from the previous read
        std::uint64_t left = part.length;
        while (left > 0) {
            const std::size_t wanted = std::size_t(std::min<std::uint64_t>(left, chunk.size() - carried));
            const qint64 got = file.read(reinterpret_cast<char*>(chunk.data() + carried), qint64(wanted));
            if (got <= 0)
                break;
            left -= std::uint64_t(got);
            const std::size_t have = carried + std::size_t(got);
            const std::size_t whole = have - have % header.bytesPerFrame();
            appendMonoSamples(std::span(chunk.data(), whole), header, samples);
            carried = have - whole;
            std::copy(chunk.begin() + std::ptrdiff_t(whole), chunk.begin() + std::ptrdiff_t(have), chunk.begin());
        }
    }
    samples.insert(samples.end(), silence, 0);
    return samples;
}

}  // namespace messages
