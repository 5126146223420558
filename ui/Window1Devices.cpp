#include "ui/Window1.h"

#include "app/App.h"
#include "decoding/GainControl.h"
#include "decoding/InputTrouble.h"
#include "decoding/SignalLibrary.h"
#include "decoding/SoundDeviceList.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolTip>

// Sound input devices, channel and gain of each pane.

void Window1::GetSoundDevices() {
    const std::int64_t count = signalLibrary.BuildSoundDeviceList();
    const SoundDeviceList list = enumerateSoundDevices(
        count, [this](std::int64_t i, std::uint8_t* info, char* name) { signalLibrary.GetSoundDeviceInfo(i, info, name); });
    soundDevices = list.soundDevices;
    soundInputDeviceIDs = list.soundInputDeviceIDs;
    soundInputDevSorted = list.soundInputDevSorted;

    const App& app = App::instance();
    const QStringList rows = list.menuRows();
    for (int d = 0; d < numberDecoders; ++d) {
        QComboBox* menu = SoundInputPopupMenu(d);
        QComboBox* channel = PopupMenuChannel(d);
        const std::optional<int> match = list.savedDeviceRow(app.defaultSoundInputDevice[std::size_t(d)]);
        {
            // Filling and selecting here is not a choice of the user: the input
            // is started below, once, and a missing device keeps its saved name
            // so that it is chosen again when it is back at a later start.
            const QSignalBlocker quietMenu(menu);
            const QSignalBlocker quietChannel(channel);
            menu->clear();
            menu->addItems(rows);
            if (match) {
                channel->setCurrentIndex(channelRowForSavedChannel(app.prefsSoundChannel[std::size_t(d)]));
                menu->setCurrentIndex(*match);
            } else {
                menu->setCurrentIndex(menu->count() - 1);
            }
        }
        if (match)
            SetSoundInputDevice(d);
    }
}

// Every choice stops the input first, also when nothing is started after it,
// so that choosing the row of a running or stopped input again restarts it.
// A start that fails is told in the pane.
void Window1::SetSoundInputDevice(int decoder) {
    const std::size_t d = std::size_t(decoder);
    signalLibrary.StopSitorBSoundInput(decoder);
    Window1Pane& owner = pane(decoder);
    owner.liveInputDevice.clear();
    owner.liveInputState = InputState::None;
    const int channel = owner.PopupMenuChannel->currentIndex();
    QComboBox* menu = owner.SoundInputPopupMenu;
    App::instance().defaultSoundInputDevice[d] = menu->currentText();
    const auto device = deviceNumberForRow(soundInputDevSorted, menu->currentIndex(), menu->count());
    if (!device)
        return;
    if (signalLibrary.StartSitorBSoundInput(*device, decoder, channel) < 0)
        ShowInputTrouble(decoder, inputNotStartedLine(menu->currentText()));
    else
        owner.liveInputDevice = menu->currentText();
}

// The library follows each decoder's input on the device it was started on;
// a change of that state is told once in the pane.
void Window1::ReportInputState(int decoder, InputState state) {
    Window1Pane& owner = pane(decoder);
    if (owner.liveInputDevice.isEmpty())
        return;
    if (const auto kind = inputEventBetween(owner.liveInputState, state))
        ShowInputTrouble(decoder, inputEventLine({owner.liveInputDevice, *kind}));
    owner.liveInputState = state;
}

void Window1::ShowInputTrouble(int decoder, const QString& line) {
    pane(decoder).ShowInformationLine(line);
}

// The library takes the gain per decoder, so each pane's gain reaches its own decoder.
void Window1::SetInputGainLevel(double gain, int decoder) {
    signalLibrary.SetInputGain(decoder, gain);
}

void Window1::InputGainSlider_ValueChanged(int index) {
    const int value = InputGainSlider(index)->value();
    App::instance().prefsInputGain[std::size_t(index)] = value;
    SetInputGainLevel(gainOfSliderValue(value), index);
}

// Setting the value stores and sends the gain as a drag does. The event is
// consumed: the slider's own wheel handling would move it a second time.
bool Window1::InputGainSlider_MouseWheel(int index, int, int, int, int deltaY) {
    QSlider* slider = InputGainSlider(index);
    slider->setValue(sliderValueAfterWheel(slider->value(), deltaY, App::instance().prefsInvertScrollWheelPolarity));
    return true;
}

void Window1::InputGainSlider_MouseEnter(int) {
    App::instance().MyShowToolTip(QStringLiteral("Input audio gain"));
}

void Window1::InputGainSlider_MouseExit(int) {
    QToolTip::hideText();
}

void Window1::PopupMenuChannel_Change(int index) {
    App::instance().prefsSoundChannel[std::size_t(index)] = PopupMenuChannel(index)->currentIndex();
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
