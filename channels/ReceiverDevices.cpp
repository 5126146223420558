#include "channels/Receiver.h"

#include "decoding/DecoderStatus.h"
#include "decoding/SignalLibrary.h"

// The sound device list; each decoder's input, channel and gain belong to its channel.

const SoundDeviceList& Receiver::ReadSoundDevices() {
    const std::int64_t count = library_.BuildSoundDeviceList();
    ReportLibraryResult(QStringLiteral("BuildSoundDeviceList"), count);
    soundDeviceList_ = enumerateSoundDevices(count, [this](std::int64_t i, std::uint8_t* info, char* name) {
        ReportLibraryResult(QStringLiteral("GetSoundDeviceInfo"), library_.GetSoundDeviceInfo(i, info, name));
    });
    return soundDeviceList_;
}

void Receiver::GetSoundDevices() {
    const SoundDeviceList& list = ReadSoundDevices();
    const QStringList rows = list.menuRows();
    for (const auto& channel : channels_) {
        const std::optional<int> match = list.savedDeviceRow(channel->SavedInputDevice());
        channel->ShowDeviceRows(rows, match.value_or(int(rows.size()) - 1), match.has_value(),
                                list.soundInputDevSorted);
        if (match)
            channel->SetSoundInputDevice();
    }
}

// The library follows the sound server, and every status block tells when
// its device list changed: the channels then take the new list, each keeps
// the device it shows, and one that waited for its saved device starts it.
void Receiver::FollowSoundDevices(const DecoderStatus& status) {
    if (shownDeviceList_ != status.deviceList) {
        shownDeviceList_ = status.deviceList;
        const QStringList shownRows = soundDeviceList_.menuRows();
        // The same names may come with other numbers (a source that went
        // away while in use is listed after the rest until it is back).
        const std::vector<std::int64_t> shownNumbers = soundDeviceList_.soundInputDevSorted;
        const SoundDeviceList& list = ReadSoundDevices();
        if (list.menuRows() != shownRows || list.soundInputDevSorted != shownNumbers) {
            for (const auto& channel : channels_)
                if (channel->FollowDeviceList(list))
                    channel->SetSoundInputDevice();
        }
    }
    for (const auto& channel : channels_)
        channel->ReportSoundServer(status.server);
}
