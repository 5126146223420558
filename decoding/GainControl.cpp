#include "decoding/GainControl.h"

#include <algorithm>

double gainOfSliderValue(int value) {
    return double(value) / 100.0;
}

int sliderValueAfterWheel(int value, int deltaY, bool invertPolarity) {
    const long long moved = invertPolarity ? (long long)value - deltaY : (long long)value + deltaY;
    return int(std::clamp<long long>(moved, kGainSliderMinimum, kGainSliderMaximum));
}
