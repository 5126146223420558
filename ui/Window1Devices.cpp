#include "ui/Window1.h"

#include "decoding/SignalLibrary.h"
#include "decoding/SoundDeviceList.h"
#include "settings/SettingsStore.h"
#include "ui/UserHints.h"

#include <QToolTip>

// The sound device list; each pane's input, channel and gain belong to the pane.

void Window1::GetSoundDevices() {
    const std::int64_t count = signalLibrary.BuildSoundDeviceList();
    const SoundDeviceList list = enumerateSoundDevices(
        count, [this](std::int64_t i, std::uint8_t* info, char* name) { signalLibrary.GetSoundDeviceInfo(i, info, name); });
    soundDevices = list.soundDevices;
    soundInputDeviceIDs = list.soundInputDeviceIDs;
    soundInputDevSorted = list.soundInputDevSorted;
    const QStringList rows = list.menuRows();
    for (int d = 0; d < numberDecoders; ++d) {
        const std::optional<int> match = list.savedDeviceRow(settings_.defaultSoundInputDevice[std::size_t(d)]);
        pane(d).ShowDeviceRows(rows, match);
        if (match)
            SetSoundInputDevice(d);
    }
}

void Window1::SetSoundInputDevice(int decoder) { pane(decoder).SetSoundInputDevice(soundInputDevSorted); }

void Window1::ReportInputState(int decoder, InputState state) { pane(decoder).ReportInputState(state); }

void Window1::ShowInputTrouble(int decoder, const QString& line) { pane(decoder).ShowInformationLine(line); }

void Window1::SetInputGainLevel(double gain, int decoder) { pane(decoder).SetInputGainLevel(gain); }

void Window1::InputGainSlider_ValueChanged(int index) { pane(index).TakeGainFromSlider(); }

// The event is consumed: the slider's own wheel handling would move it a second time.
bool Window1::InputGainSlider_MouseWheel(int index, int, int, int, int deltaY) {
    pane(index).MoveGainByWheel(deltaY);
    return true;
}

void Window1::InputGainSlider_MouseEnter(int) {
    showToolTip(settings_, QStringLiteral("Input audio gain"));
}

void Window1::InputGainSlider_MouseExit(int) {
    QToolTip::hideText();
}

void Window1::PopupMenuChannel_Change(int index) {
    pane(index).StoreChannel();
    SetSoundInputDevice(index);
}

void Window1::SoundInputPopupMenu_Change(int index) {
    SetSoundInputDevice(index);
}

void Window1::SoundInputPopupMenu_MouseEnter(int) {
    showToolTip(settings_, QStringLiteral("Audio input device"));
}

void Window1::SoundInputPopupMenu_MouseExit(int) {
    QToolTip::hideText();
}

void Window1::VolumeProgressBar_MouseEnter(int) {
    showToolTip(settings_, QStringLiteral("Input audio level"));
}

void Window1::VolumeProgressBar_MouseExit(int) {
    QToolTip::hideText();
}
