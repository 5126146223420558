#include "ui/Window1.h"

#include "app/App.h"
#include "decoding/DecoderStatus.h"
#include "decoding/SignalLibrary.h"
#include "decoding/SoundDeviceList.h"

#include <QComboBox>
#include <QToolTip>

// The sound device list; each pane's input, channel and gain belong to the pane.

const SoundDeviceList& Window1::ReadSoundDevices() {
    const std::int64_t count = signalLibrary.BuildSoundDeviceList();
    soundDeviceList_ = enumerateSoundDevices(
        count, [this](std::int64_t i, std::uint8_t* info, char* name) { signalLibrary.GetSoundDeviceInfo(i, info, name); });
    return soundDeviceList_;
}

void Window1::GetSoundDevices() {
    const SoundDeviceList& list = ReadSoundDevices();
    const App& app = App::instance();
    const QStringList rows = list.menuRows();
    for (int d = 0; d < numberDecoders; ++d) {
        const std::optional<int> match = list.savedDeviceRow(app.defaultSoundInputDevice[std::size_t(d)]);
        pane(d).ShowDeviceRows(rows, match.value_or(int(rows.size()) - 1), match.has_value());
        if (match)
            SetSoundInputDevice(d);
    }
}

// The library follows the sound server, and every status block tells when
// its device list changed: the menus then show the new list, a pane keeps
// the device it shows, and a pane that waited for its saved device starts it.
void Window1::FollowSoundDevices(const DecoderStatus& status) {
    if (shownDeviceList_ != status.deviceList) {
        shownDeviceList_ = status.deviceList;
        const QStringList shownRows = soundDeviceList_.menuRows();
        const SoundDeviceList& list = ReadSoundDevices();
        const QStringList rows = list.menuRows();
        if (rows != shownRows) {
            for (int d = 0; d < numberDecoders; ++d) {
                const QComboBox* menu = pane(d).SoundInputPopupMenu;
                const FollowedDeviceRow followed = followedDeviceRow(
                    list, menu->currentIndex(), menu->currentText(), App::instance().defaultSoundInputDevice[std::size_t(d)]);
                pane(d).ShowDeviceRows(rows, followed.row, followed.start);
                if (followed.start)
                    SetSoundInputDevice(d);
            }
        }
    }
    for (int d = 0; d < numberDecoders; ++d)
        pane(d).ReportSoundServer(status.server);
}

void Window1::SetSoundInputDevice(int decoder) { pane(decoder).SetSoundInputDevice(soundInputDevSorted()); }

void Window1::ReportInputState(int decoder, InputState state) { pane(decoder).ReportInputState(state); }

void Window1::SetInputGainLevel(double gain, int decoder) { pane(decoder).SetInputGainLevel(gain); }

void Window1::InputGainSlider_ValueChanged(int index) { pane(index).TakeGainFromSlider(); }

// The event is consumed: the slider's own wheel handling would move it a second time.
bool Window1::InputGainSlider_MouseWheel(int index, int, int, int, int deltaY) {
    pane(index).MoveGainByWheel(deltaY);
    return true;
}

void Window1::InputGainSlider_MouseEnter(int) {
    App::instance().MyShowToolTip(QStringLiteral("Input audio gain"));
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
    App::instance().MyShowToolTip(QStringLiteral("Audio input device"));
}

void Window1::SoundInputPopupMenu_MouseExit(int) {
    QToolTip::hideText();
}

void Window1::VolumeProgressBar_MouseEnter(int) {
    App::instance().MyShowToolTip(QStringLiteral("Input audio level"));
}

void Window1::VolumeProgressBar_MouseExit(int) {
    QToolTip::hideText();
}
