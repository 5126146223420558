#pragma once

#include "vuzozedeverizi.h"

#include <cstdint>

// The audio centre frequencies, in Hz, the decoders are tuned to: a centre
// read from the settings file is held to them, and the tuning holds a typed
// centre to them (the Setup page keeps what is typed).
inline constexpr std::int64_t kMinCentreFrequencyHz = 400;
inline constexpr std::int64_t kMaxCentreFrequencyHz = 4000;
static_assert(kMinCentreFrequencyHz > 0 && kMaxCentreFrequencyHz < VZ_MAX_CENTRE_HZ,
              "every centre the decoders are tuned to is one the library takes");
