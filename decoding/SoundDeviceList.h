#pragma once

#include "vuzozedeverizi.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One enumerated sound device as the library reports it.
struct SoundDeviceClass {
    std::int64_t id = 0;
    std::int64_t inputID = 0;
    std::int64_t outputID = 0;
    std::int64_t numInputChannels = 0;
    std::int64_t numOutputChannels = 0;
    QString name;
    std::int64_t variableGain = 0;
};

// The last row of every device menu: the decoder has no sound input.
inline QString notUsedRow() {
    return QStringLiteral("Not Used");
}

constexpr std::size_t kDeviceInfoBytes = VZ_DEVICE_INFO_BYTES;
constexpr std::size_t kDeviceNameBytes = VZ_DEVICE_NAME_BYTES;

// A record from the library's info block (unsigned 32-bit little-endian
// fields) and name buffer (UTF-8 up to the first NUL, at most 1,023 bytes).
SoundDeviceClass soundDeviceFromBlocks(const std::uint8_t* info, std::size_t infoSize, const char* name,
                                       std::size_t nameSize);

// The devices of one enumeration and the input devices in menu order.
struct SoundDeviceList {
    // Every device, in the library's order.
    std::vector<SoundDeviceClass> soundDevices;
    // Row k of every device menu: the index in soundDevices of an input device.
    std::vector<std::int64_t> soundInputDeviceIDs;
    // Row k: the device's position among the input devices in library order,
    // the device number that starts its input.
    std::vector<std::int64_t> soundInputDevSorted;

    // Records a device; one with an input channel becomes a menu row.
    void append(const SoundDeviceClass& device);

    // Puts the rows in name order. Letter case is ignored except to order
    // names that differ only in case; fully equal names keep library order.
    void sortByName();

    // The device names in row order followed by "Not Used".
    QStringList menuRows() const;

    // The last row whose name equals the saved name exactly, if any.
    std::optional<int> savedDeviceRow(const QString& savedName) const;
};

// A pane's device menu after the device list changed: the row to select,
// and whether the pane's input starts on it.
struct FollowedDeviceRow {
    int row = 0;
    bool start = false;

    bool operator==(const FollowedDeviceRow&) const = default;
};

// The device shown (shownRow) keeps its row where the new list still has
// it, without a restart; a pane under "Not Used" whose saved device
// (savedName) is now listed selects it and starts it; otherwise "Not Used".
FollowedDeviceRow followedDeviceRow(const SoundDeviceList& list, int shownIndex, const QString& shownRow,
                                    const QString& savedName);

// The device number to start for the selected row of a device menu of
// rowCount rows: none for the last row ("Not Used"), for no selection (−1)
// and for a row beyond the input devices.
std::optional<std::int64_t> deviceNumberForRow(const std::vector<std::int64_t>& soundInputDevSorted, int row,
                                               int rowCount);

// Fetches the info of one device into the two buffers.
using DeviceInfoReader = std::function<void(std::int64_t index, std::uint8_t* info, char* name)>;

// Enumerates `count` devices (none when count ≤ 0) and sorts the rows. The two
// buffers are made once and, as the library expects, not cleared between devices.
SoundDeviceList enumerateSoundDevices(std::int64_t count, const DeviceInfoReader& readInfo);

// The channel menu row for a saved channel: 1 is "Right"; 0 and anything a
// damaged settings file may hold show "Left".
int channelRowForSavedChannel(std::int64_t savedChannel);
