#include "ui/Window1Pane.h"

#include "decoding/GainControl.h"
#include "decoding/SignalLibrary.h"
#include "decoding/SoundDeviceList.h"
#include "settings/SettingsStore.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>

// A pane's sound input: its device and channel menus, the state of the input
// the library runs for it, and its gain.

// Filling and selecting here is not a choice of the user: the input is
// started afterwards, once, and a missing device keeps its saved name so
// that it is chosen again when it is back at a later start.
void Window1Pane::ShowDeviceRows(const QStringList& rows, std::optional<int> savedRow) {
    const QSignalBlocker quietMenu(SoundInputPopupMenu);
    const QSignalBlocker quietChannel(PopupMenuChannel);
    SoundInputPopupMenu->clear();
    SoundInputPopupMenu->addItems(rows);
    if (savedRow) {
        PopupMenuChannel->setCurrentIndex(channelRowForSavedChannel(settings_.prefsSoundChannel[std::size_t(decoder_)]));
        SoundInputPopupMenu->setCurrentIndex(*savedRow);
    } else {
        SoundInputPopupMenu->setCurrentIndex(SoundInputPopupMenu->count() - 1);
    }
}

// Every choice stops the input first, also when nothing is started after it,
// so that choosing the row of a running or stopped input again restarts it.
// A start that fails is told in the pane.
void Window1Pane::SetSoundInputDevice(const std::vector<std::int64_t>& sortedDeviceNumbers) {
    library_.StopSitorBSoundInput(decoder_);
    liveInputDevice.clear();
    liveInputState = InputState::None;
    const int channel = PopupMenuChannel->currentIndex();
    const QString row = SoundInputPopupMenu->currentText();
    settings_.defaultSoundInputDevice[std::size_t(decoder_)] = row;
    const auto device =
        deviceNumberForRow(sortedDeviceNumbers, SoundInputPopupMenu->currentIndex(), SoundInputPopupMenu->count());
    if (!device)
        return;
    if (library_.StartSitorBSoundInput(*device, decoder_, channel) < 0)
        ShowInformationLine(inputNotStartedLine(row));
    else
        liveInputDevice = row;
}

// The library follows the input on the device it was started on; a change
// of that state is told once in the pane.
void Window1Pane::ReportInputState(InputState state) {
    if (liveInputDevice.isEmpty())
        return;
    if (const auto kind = inputEventBetween(liveInputState, state))
        ShowInformationLine(inputEventLine({liveInputDevice, *kind}));
    liveInputState = state;
}

void Window1Pane::StoreChannel() const {
    settings_.prefsSoundChannel[std::size_t(decoder_)] = PopupMenuChannel->currentIndex();
}

// The library takes the gain per decoder, so each pane's gain reaches its own decoder.
void Window1Pane::SetInputGainLevel(double gain) { library_.SetInputGain(decoder_, gain); }

void Window1Pane::TakeGainFromSlider() {
    const int value = InputGainSlider->value();
    settings_.prefsInputGain[std::size_t(decoder_)] = value;
    SetInputGainLevel(gainOfSliderValue(value));
}

// Setting the value stores and sends the gain as a drag does.
void Window1Pane::MoveGainByWheel(int notchesDown) {
    InputGainSlider->setValue(
        sliderValueAfterWheel(InputGainSlider->value(), notchesDown, settings_.prefsInvertScrollWheelPolarity));
}
