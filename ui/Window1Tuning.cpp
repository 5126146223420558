#include "ui/Window1.h"

#include "decoding/SignalLibrary.h"

#include <algorithm>

// Tuning, AFC and the two graphs of each pane.

void Window1::SetCenterFrequency(double frequency, bool invert, bool unshiftOnSpace, std::int64_t relockWait,
                                 std::int64_t relockMaxNoise) {
    signalLibrary.SetSitorBCenterFrequency(invert ? 1 : 0, unshiftOnSpace ? 1 : 0, relockWait, relockMaxNoise,
                                           std::clamp(frequency, 400.0, 4000.0) + 30.0);
}

void Window1::DoAFC(int) {}

void Window1::CanvasDemod_Paint(int, QPainter&) {}

void Window1::CanvasSpectrum_Paint(int, QPainter&) {}

void Window1::CheckBoxGraph_Action(int) {}

void Window1::TextFieldCenterFrequency_TextChange() {}

void Window1::CheckBoxInvert_Action() {}

void Window1::CheckBoxUnshiftOnSpace_Action() {}

void Window1::TextFieldRelockWaitTime_TextChange() {}

void Window1::PopupMenuRequiredMinErrorForSecs_Change() {}

void Window1::CheckBoxAFC_Action() {}
