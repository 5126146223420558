#pragma once

#include "Decoder.h"
#include "vuzozedeverizi.h"

namespace vz {

// The sample rates the decoder takes; recordings above are reduced to fit.
inline constexpr double kMinSampleRate = sitorb::kMinSampleRate;
inline constexpr double kMaxDecoderRate = sitorb::kMaxSampleRate;
static_assert(VZ_MAX_CENTRE_HZ == kMaxDecoderRate / 2, "a centre lies below the fastest rate's Nyquist frequency");

}  // namespace vz
