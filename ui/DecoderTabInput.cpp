#include "ui/DecoderTab.h"

#include "channels/DecoderChannel.h"
#include "decoding/GainControl.h"
#include "settings/SettingsStore.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>

// A pane's sound input controls: its device and channel menus and its gain,
// which show the channel's input and hand it the listener's choices.

// The rows and the row the channel took are not a choice of the listener:
// the menus show them without telling the channel back.
void DecoderTab::ShowInputRows(const QStringList& rows, int row) {
    const QSignalBlocker quietMenu(controls_.SoundInputPopupMenu);
    controls_.SoundInputPopupMenu->clear();
    controls_.SoundInputPopupMenu->addItems(rows);
    controls_.SoundInputPopupMenu->setCurrentIndex(row);
}

void DecoderTab::ShowChannelRow(int row) {
    const QSignalBlocker quietChannel(controls_.PopupMenuChannel);
    controls_.PopupMenuChannel->setCurrentIndex(row);
}

void DecoderTab::InputGainSlider_ValueChanged() {
    const int value = controls_.InputGainSlider->value();
    channel_.SetSavedGainValue(value);
    channel_.SetInputGainLevel(gainOfSliderValue(value));
}

// Setting the value stores and sends the gain as a drag does. The event is
// consumed: the slider's own wheel handling would move it a second time.
bool DecoderTab::InputGainSlider_MouseWheel(int, int, int, int deltaY) {
    controls_.InputGainSlider->setValue(
        sliderValueAfterWheel(controls_.InputGainSlider->value(), deltaY, settings_.prefsInvertScrollWheelPolarity));
    return true;
}

void DecoderTab::PopupMenuChannel_Change() { channel_.ChooseChannel(controls_.PopupMenuChannel->currentIndex()); }

void DecoderTab::SoundInputPopupMenu_Change() { channel_.ChooseInput(controls_.SoundInputPopupMenu->currentIndex()); }
