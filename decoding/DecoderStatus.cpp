#include "decoding/DecoderStatus.h"

#include "common/NumberPattern.h"
#include "decoding/LittleEndian.h"
#include "vuzozedeverizi.h"

#include <algorithm>

DecoderStatus DecoderStatus::fromBuffers(const std::uint8_t* total, const std::uint8_t* position,
                                         const std::uint8_t* status) {
    DecoderStatus s;
    s.good = status[VZ_STATUS_GOOD] > 0;
    s.bad = status[VZ_STATUS_BAD] > 0;
    s.phase = status[VZ_STATUS_PHASE] > 0;
    s.errorValue = status[VZ_STATUS_ERRORS];
    s.seconds = status[VZ_STATUS_SECONDS] | (status[VZ_STATUS_SECONDS + 1] << 8);
    s.locked = status[VZ_STATUS_LOCKED] > 0;
    s.input = inputStateFromByte(status[VZ_STATUS_INPUT]);
    s.deviceList = std::uint16_t(status[VZ_STATUS_DEVICES] | (status[VZ_STATUS_DEVICES + 1] << 8));
    s.server = soundServerFromByte(status[VZ_STATUS_SERVER]);
    s.recordingGaveText = status[VZ_STATUS_RECORDING_TEXT] > 0;
    s.total = std::int32_t(littleEndianUInt32(total));
    s.position = std::int32_t(littleEndianUInt32(position));
    return s;
}

QString statusLineText(const DecoderStatus& status) {
    return (status.locked ? QStringLiteral("Locked    ") : QStringLiteral("Searching ")) +
           QStringLiteral("Err: ") + formatNumber(status.errorValue, QStringLiteral("##")) +
           QStringLiteral("  ") + formatNumber(std::min(status.seconds, 999), QStringLiteral("####")) +
           QStringLiteral(" secs");
}
