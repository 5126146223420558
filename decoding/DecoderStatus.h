#pragma once

#include "decoding/InputTrouble.h"

#include "vuzozedeverizi.h"

#include <QString>

#include <cstdint>

// One decoder's lock status as the signal library reports it in its three
// 32-byte status buffers (total, position and status block).
struct DecoderStatus {
    static constexpr std::size_t kBufferBytes = VZ_STATUS_BYTES;

    bool good = false;
    bool bad = false;
    bool phase = false;
    int errorValue = 0;
    int seconds = 0;
    bool locked = false;
    std::int32_t total = 0;     // recording length while one plays back
    std::int32_t position = 0;  // position reached in it
    InputState input = InputState::None;  // the live input's state
    std::uint16_t deviceList = 0;         // changes with the library's device list
    SoundServer server = SoundServer::Unknown;
    bool recordingGaveText = false;  // the recording last handed over gave text (live text does not count)

    static DecoderStatus fromBuffers(const std::uint8_t* total, const std::uint8_t* position,
                                     const std::uint8_t* status);

    bool playbackInProgress() const { return total > 0 && position > 0; }
};

// The status line: "Locked    " or "Searching ", then "Err: ", the error
// value, two blanks, the seconds (at most 999) and " secs".
QString statusLineText(const DecoderStatus& status);
