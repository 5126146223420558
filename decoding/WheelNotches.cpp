#include "decoding/WheelNotches.h"

int WheelNotches::take(int angle) {
    pending_ += angle % kNotchAngle;
    const int notches = angle / kNotchAngle + pending_ / kNotchAngle;
    pending_ %= kNotchAngle;
    return notches;
}
