#include "decoding/SoundDeviceList.h"

#include "decoding/LittleEndian.h"

#include "vuzozedeverizi.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace {

std::int64_t fieldAt(const std::uint8_t* info, std::size_t infoSize, std::size_t offset) {
    if (info == nullptr || offset + 4 > infoSize)
        return 0;
    return std::int64_t(littleEndianUInt32(info + offset));
}

}  // namespace

SoundDeviceClass soundDeviceFromBlocks(const std::uint8_t* info, std::size_t infoSize, const char* name,
                                       std::size_t nameSize) {
    SoundDeviceClass device;
    device.id = fieldAt(info, infoSize, VZ_INFO_DEVICE_ID);
    device.numInputChannels = fieldAt(info, infoSize, VZ_INFO_INPUT_CHANNELS);
    device.numOutputChannels = fieldAt(info, infoSize, VZ_INFO_OUTPUT_CHANNELS);
    device.inputID = fieldAt(info, infoSize, VZ_INFO_INPUT_ID);
    device.outputID = fieldAt(info, infoSize, VZ_INFO_OUTPUT_ID);
    device.variableGain = fieldAt(info, infoSize, VZ_INFO_VARIABLE_GAIN);
    if (name != nullptr && nameSize > 0) {
        // A buffer without a NUL still gives at most its size less one byte.
        const std::size_t limit = nameSize - 1;
        const void* nul = std::memchr(name, 0, limit);
        const std::size_t length = nul ? std::size_t(static_cast<const char*>(nul) - name) : limit;
        device.name = QString::fromUtf8(name, qsizetype(length));
    }
    return device;
}

void SoundDeviceList::append(const SoundDeviceClass& device) {
    soundDevices.push_back(device);
    if (device.numInputChannels >= 1) {
        soundInputDevSorted.push_back(std::int64_t(soundInputDeviceIDs.size()));
        soundInputDeviceIDs.push_back(std::int64_t(soundDevices.size() - 1));
    }
}

void SoundDeviceList::sortByName() {
    std::vector<std::size_t> order(soundInputDeviceIDs.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const auto nameOf = [this](std::size_t row) -> const QString& {
        return soundDevices[std::size_t(soundInputDeviceIDs[row])].name;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int folded = QString::compare(nameOf(a), nameOf(b), Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : QString::compare(nameOf(a), nameOf(b), Qt::CaseSensitive) < 0;
    });
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> numbers;
    for (const std::size_t row : order) {
        ids.push_back(soundInputDeviceIDs[row]);
        numbers.push_back(soundInputDevSorted[row]);
    }
    soundInputDeviceIDs = std::move(ids);
    soundInputDevSorted = std::move(numbers);
}

QStringList SoundDeviceList::menuRows() const {
    QStringList rows;
    for (const std::int64_t id : soundInputDeviceIDs)
        rows.append(soundDevices[std::size_t(id)].name);
    rows.append(notUsedRow());
    return rows;
}

std::optional<int> SoundDeviceList::savedDeviceRow(const QString& savedName) const {
    std::optional<int> match;
    for (std::size_t k = 0; k < soundInputDeviceIDs.size(); ++k) {
        if (soundDevices[std::size_t(soundInputDeviceIDs[k])].name == savedName)
            match = int(k);
    }
    return match;
}

std::optional<std::int64_t> deviceNumberForRow(const std::vector<std::int64_t>& soundInputDevSorted, int row,
                                               int rowCount) {
    if (row < 0 || row == rowCount - 1 || std::size_t(row) >= soundInputDevSorted.size())
        return std::nullopt;
    return soundInputDevSorted[std::size_t(row)];
}

FollowedDeviceRow followedDeviceRow(const SoundDeviceList& list, int shownIndex, const QString& shownRow,
                                    const QString& savedName) {
    const QStringList rows = list.menuRows();
    const int notUsed = int(rows.size()) - 1;
    if (shownRow != notUsedRow()) {
        // Of several devices of the name, the one at the same row stays.
        if (shownIndex >= 0 && shownIndex < notUsed && rows[shownIndex] == shownRow)
            return {shownIndex, false};
        if (const std::optional<int> row = list.savedDeviceRow(shownRow))
            return {*row, false};
    } else if (const std::optional<int> row = list.savedDeviceRow(savedName)) {
        return {*row, true};
    }
    return {notUsed, false};
}

SoundDeviceList enumerateSoundDevices(std::int64_t count, const DeviceInfoReader& readInfo) {
    SoundDeviceList list;
    std::array<std::uint8_t, kDeviceInfoBytes> info{};
    std::array<char, kDeviceNameBytes> name{};
    for (std::int64_t i = 0; i < count; ++i) {
        readInfo(i, info.data(), name.data());
        list.append(soundDeviceFromBlocks(info.data(), info.size(), name.data(), name.size()));
    }
    list.sortByName();
    return list;
}

int channelRowForSavedChannel(std::int64_t savedChannel) {
    return savedChannel == 1 ? 1 : 0;
}
