#include "ui/Window1.h"

#include "decoding/DecoderStatus.h"
#include "decoding/SignalLibrary.h"
#include "decoding/SoundDeviceList.h"

// The sound device list; each decoder's input, channel and gain belong to its channel.

const SoundDeviceList& Window1::ReadSoundDevices() {
    const std::int64_t count = library_.BuildSoundDeviceList();
    ReportLibraryResult(QStringLiteral("BuildSoundDeviceList"), count);
    soundDeviceList_ = enumerateSoundDevices(count, [this](std::int64_t i, std::uint8_t* info, char* name) {
        ReportLibraryResult(QStringLiteral("GetSoundDeviceInfo"), library_.GetSoundDeviceInfo(i, info, name));
    });
    return soundDeviceList_;
}

void Window1::GetSoundDevices() {
    const SoundDeviceList& list = ReadSoundDevices();
    const QStringList rows = list.menuRows();
    for (int d = 0; d < numberDecoders(); ++d) {
        const std::optional<int> match = list.savedDeviceRow(channel(d).SavedInputDevice());
        channel(d).ShowDeviceRows(rows, match.value_or(int(rows.size()) - 1), match.has_value(), list.soundInputDevSorted);
        if (match)
            SetSoundInputDevice(d);
    }
}

// The library follows the sound server, and every status block tells when
// its device list changed: the menus then show the new list, a tab keeps
// the device it shows, and a tab that waited for its saved device starts it.
void Window1::FollowSoundDevices(const DecoderStatus& status) {
    if (shownDeviceList_ != status.deviceList) {
        shownDeviceList_ = status.deviceList;
        const QStringList shownRows = soundDeviceList_.menuRows();
        // The same names may come with other numbers (a source that went
        // away while in use is listed after the rest until it is back).
        const std::vector<std::int64_t> shownNumbers = soundDeviceList_.soundInputDevSorted;
        const SoundDeviceList& list = ReadSoundDevices();
        if (list.menuRows() != shownRows || list.soundInputDevSorted != shownNumbers) {
            for (int d = 0; d < numberDecoders(); ++d)
                if (channel(d).FollowDeviceList(list))
                    SetSoundInputDevice(d);
        }
    }
    for (int d = 0; d < numberDecoders(); ++d)
        channel(d).ReportSoundServer(status.server);
}

void Window1::SetSoundInputDevice(int decoder) { channel(decoder).SetSoundInputDevice(); }

void Window1::ReportInputState(int decoder, InputState state) { channel(decoder).ReportInputState(state); }

void Window1::SetInputGainLevel(double gain, int decoder) { channel(decoder).SetInputGainLevel(gain); }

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
