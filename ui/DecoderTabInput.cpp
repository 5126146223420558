#include "ui/DecoderTab.h"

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
// that it is chosen when it is back.
void DecoderTab::ShowDeviceRows(const QStringList& rows, int row, bool restoreChannel,
                                const std::vector<std::int64_t>& sortedDeviceNumbers) {
    deviceNumbers_ = sortedDeviceNumbers;
    const QSignalBlocker quietMenu(controls_.SoundInputPopupMenu);
    const QSignalBlocker quietChannel(controls_.PopupMenuChannel);
    controls_.SoundInputPopupMenu->clear();
    controls_.SoundInputPopupMenu->addItems(rows);
    if (restoreChannel)
        controls_.PopupMenuChannel->setCurrentIndex(
            channelRowForSavedChannel(settings_.prefsSoundChannel[std::size_t(decoder_)]));
    controls_.SoundInputPopupMenu->setCurrentIndex(row);
}

bool DecoderTab::FollowDeviceList(const SoundDeviceList& list) {
    const QComboBox& menu = *controls_.SoundInputPopupMenu;
    const FollowedDeviceRow followed = followedDeviceRow(list, menu.currentIndex(), menu.currentText(),
                                                         settings_.defaultSoundInputDevice[std::size_t(decoder_)]);
    ShowDeviceRows(list.menuRows(), followed.row, followed.start, list.soundInputDevSorted);
    return followed.start;
}

// Every choice stops the input first, also when nothing is started after it,
// so that choosing the row of a running or stopped input again restarts it.
// A start that fails is told in the tab; the library tries a sound-server
// source again, and the tab follows it as a stopped input.
void DecoderTab::SetSoundInputDevice() {
    ReportLibraryResult(QStringLiteral("StopSitorBSoundInput"), library_.StopSitorBSoundInput(decoder_));
    liveInputDevice_.clear();
    liveInputState_ = InputState::None;
    const int channel = controls_.PopupMenuChannel->currentIndex();
    const QString row = controls_.SoundInputPopupMenu->currentText();
    settings_.defaultSoundInputDevice[std::size_t(decoder_)] = row;
    const auto device =
        deviceNumberForRow(deviceNumbers_, controls_.SoundInputPopupMenu->currentIndex(),
                           controls_.SoundInputPopupMenu->count());
    if (!device)
        return;
    liveInputDevice_ = row;
    if (library_.StartSitorBSoundInput(*device, decoder_, channel) < 0) {
        ShowNotice(inputNotStartedLine(row));
        liveInputState_ = InputState::Stopped;
    }
}

// The library follows the input on the device it was started on; a change
// of that state is told once in the tab.
void DecoderTab::ReportInputState(InputState state) {
    if (liveInputDevice_.isEmpty())
        return;
    if (const auto kind = inputEventBetween(liveInputState_, state))
        ShowNotice(inputEventLine({liveInputDevice_, *kind}));
    liveInputState_ = state;
}

// While no sound server answers, a tab that waits for its saved device
// (it shows "Not Used", having found it missing) says so, once.
void DecoderTab::ReportSoundServer(SoundServer server) {
    if (server != SoundServer::None) {
        toldNoServer_ = false;
        return;
    }
    const QString& saved = settings_.defaultSoundInputDevice[std::size_t(decoder_)];
    const QComboBox& menu = *controls_.SoundInputPopupMenu;
    const bool waiting = menu.currentIndex() == menu.count() - 1 && !saved.isEmpty() && saved != notUsedRow();
    if (toldNoServer_ || !waiting)
        return;
    ShowNotice(inputWithoutServerLine(saved));
    toldNoServer_ = true;
}

void DecoderTab::StoreChannel() const {
    settings_.prefsSoundChannel[std::size_t(decoder_)] = controls_.PopupMenuChannel->currentIndex();
}

// The library takes the gain per decoder, so each tab's gain reaches its own decoder.
void DecoderTab::SetInputGainLevel(double gain) {
    ReportLibraryResult(QStringLiteral("SetInputGain"), library_.SetInputGain(decoder_, gain));
}

void DecoderTab::InputGainSlider_ValueChanged() {
    const int value = controls_.InputGainSlider->value();
    settings_.prefsInputGain[std::size_t(decoder_)] = value;
    SetInputGainLevel(gainOfSliderValue(value));
}

// Setting the value stores and sends the gain as a drag does. The event is
// consumed: the slider's own wheel handling would move it a second time.
bool DecoderTab::InputGainSlider_MouseWheel(int, int, int, int deltaY) {
    controls_.InputGainSlider->setValue(
        sliderValueAfterWheel(controls_.InputGainSlider->value(), deltaY, settings_.prefsInvertScrollWheelPolarity));
    return true;
}

void DecoderTab::PopupMenuChannel_Change() {
    StoreChannel();
    SetSoundInputDevice();
}

void DecoderTab::SoundInputPopupMenu_Change() { SetSoundInputDevice(); }
