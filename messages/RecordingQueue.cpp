#include "messages/RecordingQueue.h"

#include "messages/RecordingParts.h"
#include "messages/WavHeader.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <new>

namespace messages {

namespace {

// Opens the recording and reads its header; nothing when it cannot be decoded.
std::optional<WavHeader> openRecording(QFile& file) {
    if (!file.open(QIODevice::ReadOnly) || std::uint64_t(file.size()) < kMinimumRecordingBytes)
        return std::nullopt;
    std::array<std::uint8_t, WavHeader::kBytes> bytes{};
    const qint64 got = file.read(reinterpret_cast<char*>(bytes.data()), qint64(bytes.size()));
    const WavHeaderReading reading =
        readWavHeader(std::span(bytes.data(), std::size_t(std::max<qint64>(got, 0))), std::uint64_t(file.size()));
    if (reading.outcome != WavHeaderOutcome::Valid)
        return std::nullopt;
    return reading.header;
}

void dropHead(RecordingQueueState& queue) {
    queue.files.removeFirst();
    queue.position = 0;
}

}  // namespace

std::optional<PreparedPart> prepareNextPart(RecordingQueueState& queue, double nowUnixSeconds) {
    if (queue.state != 0 || queue.files.isEmpty())
        return std::nullopt;
    const QString head = queue.files.first();
    QFile file(head);
    const std::optional<WavHeader> header = openRecording(file);
    const RecordingPart part = header ? recordingPartAt(*header, std::uint64_t(queue.position)) : RecordingPart{};
    if (part.length == 0) {
        dropHead(queue);
        return std::nullopt;
    }

    if (queue.position == 0)
        queue.fileStartTime = nowUnixSeconds;
    queue.partText = partCaption(part);
    queue.bytesToRead = part.length;
    if (part.isLast())
        dropHead(queue);
    else
        queue.position = std::int64_t(part.nextOffset());
    queue.state = 1;
    return PreparedPart{head, part.offset, part.length};
}

std::optional<PartHandOver> readPartHandOver(const QString& path, std::uint64_t offset, std::uint64_t length,
                                             std::uint64_t baseUnixSeconds) {
    QFile file(path);
    const std::optional<WavHeader> header = openRecording(file);
    if (!header)
        return std::nullopt;
    RecordingPart part = recordingPartAt(*header, offset);
    part.length = length;
    try {
        return PartHandOver{readPartSamples(file, *header, part), header->sampleRate,
                            partStartTime(*header, part, baseUnixSeconds)};
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // an hour at a high rate can exceed the memory left
    }
}

}  // namespace messages
