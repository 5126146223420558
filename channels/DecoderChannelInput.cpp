#include "channels/DecoderChannel.h"

#include "decoding/SignalLibrary.h"
#include "decoding/SoundDeviceList.h"
#include "settings/SettingsStore.h"

// A decoder's sound input: the rows it may choose from, the row and channel
// chosen, and the state of the input the library runs for it.

QString DecoderChannel::InputRowText() const {
    return inputRow_ >= 0 && inputRow_ < inputRows_.size() ? inputRows_.at(inputRow_) : QString();
}

// Taking rows is not a choice of the listener: the input is started
// afterwards, once, and a missing device keeps its saved name so that it is
// chosen when it is back.
void DecoderChannel::ShowDeviceRows(const QStringList& rows, int row, bool restoreChannel,
                                    const std::vector<std::int64_t>& sortedDeviceNumbers) {
    deviceNumbers_ = sortedDeviceNumbers;
    inputRows_ = rows;
    inputRow_ = row >= 0 && row < rows.size() ? row : -1;  // as a menu takes a row
    if (restoreChannel) {
        channelRow_ = channelRowForSavedChannel(settings_.prefsSoundChannel[std::size_t(decoder_)]);
        emit channelRowChanged(channelRow_);
    }
    emit inputRowsChanged(inputRows_, inputRow_);
}

bool DecoderChannel::FollowDeviceList(const SoundDeviceList& list) {
    const FollowedDeviceRow followed =
        followedDeviceRow(list, inputRow_, InputRowText(), SavedInputDevice());
    ShowDeviceRows(list.menuRows(), followed.row, followed.start, list.soundInputDevSorted);
    return followed.start;
}

void DecoderChannel::ChooseInput(int row) {
    inputRow_ = row;
    SetSoundInputDevice();
}

void DecoderChannel::ChooseChannel(int row) {
    channelRow_ = row;
    settings_.prefsSoundChannel[std::size_t(decoder_)] = row;
    SetSoundInputDevice();
}

// Every choice stops the input first, also when nothing is started after it,
// so that choosing the row of a running or stopped input again restarts it.
// A start that fails is said in the text; the library tries a sound-server
// source again, and the channel follows it as a stopped input.
void DecoderChannel::SetSoundInputDevice() {
    ReportLibraryResult(QStringLiteral("StopSitorBSoundInput"), library_.StopSitorBSoundInput(decoder_));
    liveInputDevice_.clear();
    liveInputState_ = InputState::None;
    const QString row = InputRowText();
    settings_.defaultSoundInputDevice[std::size_t(decoder_)] = row;
    const auto device = deviceNumberForRow(deviceNumbers_, inputRow_, int(inputRows_.size()));
    if (!device)
        return;
    liveInputDevice_ = row;
    if (library_.StartSitorBSoundInput(*device, decoder_, channelRow_) < 0) {
        ShowNotice(inputNotStartedLine(row));
        liveInputState_ = InputState::Stopped;
    }
}

// The library follows the input on the device it was started on; a change
// of that state is said once.
void DecoderChannel::ReportInputState(InputState state) {
    if (liveInputDevice_.isEmpty())
        return;
    if (const auto kind = inputEventBetween(liveInputState_, state))
        ShowNotice(inputEventLine({liveInputDevice_, *kind}));
    liveInputState_ = state;
}

// While no sound server answers, a channel that waits for its saved device
// (it shows "Not Used", having found it missing) says so, once; any other
// says once in the run why its input menu lists only ALSA and JACK devices.
// A server lost later is told by the inputs it took away.
void DecoderChannel::ReportSoundServer(SoundServer server) {
    if (server != SoundServer::None) {
        toldNoServer_ = false;
        if (server == SoundServer::Answers)
            toldMenuWithoutServer_ = true;
        return;
    }
    const QString saved = SavedInputDevice();
    const bool waiting = inputRow_ == int(inputRows_.size()) - 1 && !saved.isEmpty() && saved != notUsedRow();
    if (!toldNoServer_ && waiting) {
        ShowNotice(inputWithoutServerLine(saved));
        toldNoServer_ = true;
        toldMenuWithoutServer_ = true;
    } else if (!toldMenuWithoutServer_ && !waiting) {
        ShowNotice(menuWithoutServerLine());
        toldMenuWithoutServer_ = true;
    }
}
