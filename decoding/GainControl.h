#pragma once

// The gain slider runs 0 … 100; the library takes 0.0 … 1.0.
constexpr int kGainSliderMinimum = 0;
constexpr int kGainSliderMaximum = 100;

double gainOfSliderValue(int value);

// The slider value after a wheel step of deltaY (positive when the wheel
// turns toward the user), reversed by the invert-wheel setting and kept
// within the slider's range.
int sliderValueAfterWheel(int value, int deltaY, bool invertPolarity);
