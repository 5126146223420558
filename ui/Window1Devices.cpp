#include "ui/Window1.h"

#include "decoding/SignalLibrary.h"
#include "decoding/SoundDeviceList.h"
#include "settings/SettingsStore.h"

// The sound device list; each tab's input, channel and gain belong to the tab.

void Window1::GetSoundDevices() {
    const std::int64_t count = library_.BuildSoundDeviceList();
    soundDeviceList_ = enumerateSoundDevices(
        count, [this](std::int64_t i, std::uint8_t* info, char* name) { library_.GetSoundDeviceInfo(i, info, name); });
    const SoundDeviceList& list = soundDeviceList_;
    const QStringList rows = list.menuRows();
    for (int d = 0; d < numberDecoders(); ++d) {
        const std::optional<int> match = list.savedDeviceRow(settings_.defaultSoundInputDevice[std::size_t(d)]);
        tab(d).ShowDeviceRows(rows, match, soundInputDevSorted());
        if (match)
            SetSoundInputDevice(d);
    }
}

void Window1::SetSoundInputDevice(int decoder) { tab(decoder).SetSoundInputDevice(); }

void Window1::ReportInputState(int decoder, InputState state) { tab(decoder).ReportInputState(state); }

void Window1::SetInputGainLevel(double gain, int decoder) { tab(decoder).SetInputGainLevel(gain); }

void Window1::InputGainSlider_ValueChanged(int index) { tab(index).InputGainSlider_ValueChanged(); }

bool Window1::InputGainSlider_MouseWheel(int index, int x, int y, int deltaX, int deltaY) {
    return tab(index).InputGainSlider_MouseWheel(x, y, deltaX, deltaY);
}

void Window1::InputGainSlider_MouseEnter(int index) { tab(index).InputGainSlider_MouseEnter(); }

void Window1::InputGainSlider_MouseExit(int index) { tab(index).InputGainSlider_MouseExit(); }

void Window1::PopupMenuChannel_Change(int index) { tab(index).PopupMenuChannel_Change(); }

void Window1::SoundInputPopupMenu_Change(int index) { tab(index).SoundInputPopupMenu_Change(); }

void Window1::SoundInputPopupMenu_MouseEnter(int index) { tab(index).SoundInputPopupMenu_MouseEnter(); }

void Window1::SoundInputPopupMenu_MouseExit(int index) { tab(index).SoundInputPopupMenu_MouseExit(); }

void Window1::VolumeProgressBar_MouseEnter(int index) { tab(index).VolumeProgressBar_MouseEnter(); }

void Window1::VolumeProgressBar_MouseExit(int index) { tab(index).VolumeProgressBar_MouseExit(); }
