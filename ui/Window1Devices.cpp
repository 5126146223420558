#include "ui/Window1.h"

#include "decoding/SignalLibrary.h"

#include <QComboBox>

// Sound input devices, channel and gain of each pane.

void Window1::GetSoundDevices() {
    signalLibrary.BuildSoundDeviceList();
    for (int d = 0; d < numberDecoders; ++d) {
        SoundInputPopupMenu[d]->addItem(QStringLiteral("Not Used"));
        SoundInputPopupMenu[d]->setCurrentIndex(SoundInputPopupMenu[d]->count() - 1);
    }
}

void Window1::SetInputGainLevel(double gain, int decoder) { signalLibrary.SetInputGain(decoder, gain); }

void Window1::InputGainSlider_ValueChanged(int) {}

bool Window1::InputGainSlider_MouseWheel(int, int, int, int, int) { return false; }

void Window1::InputGainSlider_MouseEnter(int) {}

void Window1::InputGainSlider_MouseExit(int) {}

void Window1::PopupMenuChannel_Change(int) {}

void Window1::SoundInputPopupMenu_Change(int) {}

void Window1::SoundInputPopupMenu_MouseEnter(int) {}

void Window1::SoundInputPopupMenu_MouseExit(int) {}

void Window1::VolumeProgressBar_MouseEnter(int) {}

void Window1::VolumeProgressBar_MouseExit(int) {}
