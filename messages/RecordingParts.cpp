#include "messages/RecordingParts.h"

#include <algorithm>

namespace messages {

RecordingPart recordingPartAt(const RecordingInfo& info, std::uint64_t first) {
    const std::uint64_t hour = std::uint64_t(info.sampleRate) * 3600;
    RecordingPart part;
    part.first = first;
    part.count = (info.frames + hour - 1) / hour;
    part.number = 1 + first / hour;
    part.frames = first < info.frames ? std::min(hour, info.frames - first) : 0;
    return part;
}

QString partCaption(const RecordingPart& part) {
    if (part.count <= 1)
        return {};
    return QStringLiteral(", part %1 of %2").arg(part.number).arg(part.count);
}

std::uint64_t partStartTime(const RecordingInfo& info, const RecordingPart& part, std::uint64_t baseUnixSeconds) {
    return baseUnixSeconds + part.first / info.sampleRate;
}

}  // namespace messages
