#include "decoding/ToneData.h"

#include "common/TextNumber.h"
#include "decoding/LittleEndian.h"

ToneData ToneData::fromBytes(const std::uint8_t* bytes, std::size_t size) {
    ToneData tones;
    if (bytes == nullptr)
        return tones;
    for (int b = 0; b < kBins; ++b) {
        const std::size_t at = std::size_t(b) * 4;
        if (at + 4 > size)
            break;
        tones.magnitudes_[std::size_t(b)] = littleEndianUInt32(bytes + at);
    }
    return tones;
}

std::int64_t binOfFrequency(double hz) {
    return wholePart(hz / ToneData::kBinHz);
}
