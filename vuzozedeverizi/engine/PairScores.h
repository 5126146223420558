#pragma once

#include "Ccir476.h"

#include <array>

namespace sitorb {

// A log score for each choice of a character pair: the 35 words in the
// order of ccir476::validCodes(), then phasing in either order.
using PairScores = std::array<double, ccir476::kValidCount + 2>;

}  // namespace sitorb
