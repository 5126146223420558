#pragma once

#include "Decoder.h"

namespace vz {

// The sample rates the decoder takes; recordings above are reduced to fit.
inline constexpr double kMinSampleRate = sitorb::kMinSampleRate;
inline constexpr double kMaxDecoderRate = sitorb::kMaxSampleRate;

}  // namespace vz
