#pragma once

namespace sitorb::test {

// A clean 2060 Hz tone at `inputRate` through the resampler mixing at 2000 Hz,
// over its error against the best-fitting complex tone at the output, in dB.
double resamplerToneOverResidualDb(double inputRate);

}  // namespace sitorb::test
