#pragma once

namespace vz {

// The sample rates the decoder takes; recordings above are reduced to fit.
inline constexpr double kMinSampleRate = 8000.0;
inline constexpr double kMaxDecoderRate = 48000.0;

}  // namespace vz
