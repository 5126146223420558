#pragma once

// Turns wheel angles into whole notches. A touchpad or a fine-step wheel
// reports steps smaller than one notch; what is left over after each whole
// notch is kept and counts toward the next one.
class WheelNotches {
public:
    static constexpr int kNotchAngle = 120;  // Qt's angle of one notch, in eighths of a degree

    // The whole notches that this angle completes, with the sign of the angle.
    int take(int angle);

private:
    int pending_ = 0;  // always within one notch of zero
};
