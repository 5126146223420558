#include "ui/Window1Pane.h"

#include "app/App.h"
#include "decoding/GainControl.h"
#include "decoding/SignalLibrary.h"
#include "decoding/SoundDeviceList.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>

// A pane's sound input: its device and channel menus, the state of the input
// the library runs for it, and its gain.

// Filling and selecting here is not a choice of the user: the input is
// started afterwards, once, and a missing device keeps its saved name so
// that it is chosen when it is back.
void Window1Pane::ShowDeviceRows(const QStringList& rows, int row, bool restoreChannel) {
    const QSignalBlocker quietMenu(SoundInputPopupMenu);
    const QSignalBlocker quietChannel(PopupMenuChannel);
    SoundInputPopupMenu->clear();
    SoundInputPopupMenu->addItems(rows);
    if (restoreChannel)
        PopupMenuChannel->setCurrentIndex(
            channelRowForSavedChannel(App::instance().prefsSoundChannel[std::size_t(decoder_)]));
    SoundInputPopupMenu->setCurrentIndex(row);
}

// Every choice stops the input first, also when nothing is started after it,
// so that choosing the row of a running or stopped input again restarts it.
// A start that fails is told in the pane; the library tries a sound-server
// source again, and the pane follows it as a stopped input.
void Window1Pane::SetSoundInputDevice(const std::vector<std::int64_t>& sortedDeviceNumbers) {
    library_.StopSitorBSoundInput(decoder_);
    liveInputDevice.clear();
    liveInputState = InputState::None;
    const int channel = PopupMenuChannel->currentIndex();
    const QString row = SoundInputPopupMenu->currentText();
    App::instance().defaultSoundInputDevice[std::size_t(decoder_)] = row;
    const auto device =
        deviceNumberForRow(sortedDeviceNumbers, SoundInputPopupMenu->currentIndex(), SoundInputPopupMenu->count());
    if (!device)
        return;
    liveInputDevice = row;
    if (library_.StartSitorBSoundInput(*device, decoder_, channel) < 0) {
        ShowInformationLine(inputNotStartedLine(row));
        liveInputState = InputState::Stopped;
    }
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

// While no sound server answers, a pane that waits for its saved device
// (it shows "Not Used", having found it missing) says so, once.
void Window1Pane::ReportSoundServer(SoundServer server) {
    if (server != SoundServer::None) {
        toldNoServer = false;
        return;
    }
    const QString& saved = App::instance().defaultSoundInputDevice[std::size_t(decoder_)];
    const bool waiting = SoundInputPopupMenu->currentIndex() == SoundInputPopupMenu->count() - 1 &&
                         !saved.isEmpty() && saved != notUsedRow();
    if (toldNoServer || !waiting)
        return;
    ShowInformationLine(inputWithoutServerLine(saved));
    toldNoServer = true;
}

void Window1Pane::StoreChannel() const {
    App::instance().prefsSoundChannel[std::size_t(decoder_)] = PopupMenuChannel->currentIndex();
}

// The library takes the gain per decoder, so each pane's gain reaches its own decoder.
void Window1Pane::SetInputGainLevel(double gain) { library_.SetInputGain(decoder_, gain); }

void Window1Pane::TakeGainFromSlider() {
    const int value = InputGainSlider->value();
    App::instance().prefsInputGain[std::size_t(decoder_)] = value;
    SetInputGainLevel(gainOfSliderValue(value));
}

// Setting the value stores and sends the gain as a drag does.
void Window1Pane::MoveGainByWheel(int notchesDown) {
    InputGainSlider->setValue(
        sliderValueAfterWheel(InputGainSlider->value(), notchesDown, App::instance().prefsInvertScrollWheelPolarity));
}
