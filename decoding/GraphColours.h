#pragma once

#include "common/Colour.h"

// The colour of the spectrum's ticks and tone markers: each component
// 255 minus the graph colour's.
inline Colour inverseColour(Colour c) {
    return Colour(255 - c.red(), 255 - c.green(), 255 - c.blue());
}
