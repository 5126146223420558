#include "decoding/SoundDeviceList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct FakeDevice {
    std::string name;
    std::uint32_t inputs;
    std::uint32_t outputs;
};

void putField(std::uint8_t* info, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        info[offset + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// Enumerates as the library would, writing only what each device has.
SoundDeviceList enumerate(const std::vector<FakeDevice>& devices) {
    return enumerateSoundDevices(std::int64_t(devices.size()), [&](std::int64_t i, std::uint8_t* info, char* name) {
        const FakeDevice& d = devices[std::size_t(i)];
        putField(info, 0, std::uint32_t(100 + i));
        putField(info, 4, d.inputs);
        putField(info, 8, d.outputs);
        std::memcpy(name, d.name.c_str(), d.name.size() + 1);
    });
}

QStringList rows(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* n : names)
        list.append(QString::fromUtf8(n));
    return list;
}

}  // namespace

TEST(SoundDeviceList, RowsAreTheInputDevicesByNameThenNotUsed) {
    const struct {
        const char* name;
        std::vector<FakeDevice> devices;
        QStringList menu;
        std::vector<std::int64_t> ids;
        std::vector<std::int64_t> deviceNumbers;
    } cases[] = {
        {"listed Zeta then Alpha", {{"Zeta", 2, 0}, {"Alpha", 1, 0}}, rows({"Alpha", "Zeta", "Not Used"}), {1, 0},
         {1, 0}},
        {"output-only devices are left out and not counted",
         {{"C", 0, 2}, {"B", 2, 2}, {"Speakers", 0, 2}, {"A", 1, 0}}, rows({"A", "B", "Not Used"}), {3, 1}, {1, 0}},
        {"no devices", {}, rows({"Not Used"}), {}, {}},
        {"no input device", {{"Speakers", 0, 2}}, rows({"Not Used"}), {}, {}},
        {"letter case does not split the order", {{"beta", 1, 0}, {"Alpha", 1, 0}, {"alpha", 1, 0}},
         rows({"Alpha", "alpha", "beta", "Not Used"}), {1, 2, 0}, {1, 2, 0}},
        {"equal names keep library order", {{"USB", 1, 0}, {"Mic", 1, 0}, {"USB", 2, 0}},
         rows({"Mic", "USB", "USB", "Not Used"}), {1, 0, 2}, {1, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundDeviceList list = enumerate(c.devices);
        EXPECT_EQ(list.soundDevices.size(), c.devices.size());
        EXPECT_EQ(list.menuRows(), c.menu);
        EXPECT_EQ(list.soundInputDeviceIDs, c.ids);
        EXPECT_EQ(list.soundInputDevSorted, c.deviceNumbers);
    }
}

TEST(SoundDeviceList, ChosenRowStartsThePositionAmongInputDevicesInLibraryOrder) {
    const SoundDeviceList list = enumerate({{"Zeta", 2, 0}, {"Speakers", 0, 2}, {"Alpha", 1, 0}});
    const int rowCount = int(list.menuRows().size());
    EXPECT_EQ(deviceNumberForRow(list.soundInputDevSorted, 0, rowCount), 1);  // Alpha
    EXPECT_EQ(deviceNumberForRow(list.soundInputDevSorted, 1, rowCount), 0);  // Zeta
    EXPECT_EQ(deviceNumberForRow(list.soundInputDevSorted, 2, rowCount), std::nullopt);   // Not Used
    EXPECT_EQ(deviceNumberForRow(list.soundInputDevSorted, -1, rowCount), std::nullopt);  // nothing selected
    EXPECT_EQ(deviceNumberForRow(list.soundInputDevSorted, 5, 7), std::nullopt);          // beyond the input devices
}

TEST(SoundDeviceList, SavedNameSelectsItsRow) {
    const SoundDeviceList list =
        enumerate({{"USB Codec", 1, 0}, {"Built-in", 2, 0}, {"USB Codec", 1, 0}, {"Speakers", 0, 2}});
    const struct {
        const char* saved;
        std::optional<int> row;
    } cases[] = {
        {"Built-in", 0},
        {"USB Codec", 2},  // present twice: the later row in name order wins
        {"Unplugged", std::nullopt},
        {"", std::nullopt},          // first start
        {"Not Used", std::nullopt},  // chosen at the last run
        {"Speakers", std::nullopt},  // no inputs
        {"built-in", std::nullopt},  // the saved name must match exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.savedDeviceRow(QString::fromUtf8(c.saved)), c.row) << c.saved;
}

TEST(SoundDeviceList, ADeviceNamedNotUsedIsARowLikeAnyOther) {
    const SoundDeviceList list = enumerate({{"Not Used", 1, 0}});
    EXPECT_EQ(list.menuRows(), rows({"Not Used", "Not Used"}));
    EXPECT_EQ(list.savedDeviceRow(QStringLiteral("Not Used")), 0);
    EXPECT_EQ(deviceNumberForRow(list.soundInputDevSorted, 0, 2), 0);
    EXPECT_EQ(deviceNumberForRow(list.soundInputDevSorted, 1, 2), std::nullopt);
}

TEST(SoundDeviceList, RecordsEveryInfoFieldWidenedWithoutSign) {
    std::uint8_t info[kDeviceInfoBytes] = {};
    const std::uint32_t fields[] = {0xFFFFFFFFu, 2, 4, 7, 8, 1};
    for (std::size_t i = 0; i < 6; ++i)
        putField(info, 4 * i, fields[i]);
    char name[kDeviceNameBytes] = "Kanal \xC3\xA9t\xC3\xA9";
    const SoundDeviceClass d = soundDeviceFromBlocks(info, sizeof info, name, sizeof name);
    EXPECT_EQ(d.id, 0xFFFFFFFFll);
    EXPECT_EQ(d.numInputChannels, 2);
    EXPECT_EQ(d.numOutputChannels, 4);
    EXPECT_EQ(d.inputID, 7);
    EXPECT_EQ(d.outputID, 8);
    EXPECT_EQ(d.variableGain, 1);
    EXPECT_EQ(d.name, QString::fromUtf8("Kanal \xC3\xA9t\xC3\xA9"));
}

TEST(SoundDeviceList, ANameWithoutTerminatorStopsAtTheLastByteButOne) {
    std::vector<char> name(kDeviceNameBytes, 'x');
    const SoundDeviceClass d = soundDeviceFromBlocks(nullptr, 0, name.data(), name.size());
    EXPECT_EQ(d.name.size(), 1023);
    EXPECT_EQ(d.numInputChannels, 0);
}

TEST(SoundDeviceList, BuffersAreReusedUncleared) {
    // A shorter second name leaves the tail of the first behind its NUL only.
    const SoundDeviceList list = enumerateSoundDevices(2, [](std::int64_t i, std::uint8_t* info, char* name) {
        if (i == 0) {
            putField(info, 4, 1);
            std::strcpy(name, "Longer name");
        } else {
            std::strcpy(name, "Mic");  // the info block keeps device 0's inputs
        }
    });
    EXPECT_EQ(list.menuRows(), rows({"Longer name", "Mic", "Not Used"}));
}

TEST(SoundDeviceList, SavedChannelOtherThanRightShowsLeft) {
    const struct {
        std::int64_t saved;
        int row;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}, {1LL << 40, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(channelRowForSavedChannel(c.saved), c.row) << c.saved;
}

// After the library's list changed: a pane keeps the device it shows (of two
// of one name, the one at its row), a pane under "Not Used" starts its saved
// device once that is listed, and anything else shows "Not Used".
TEST(SoundDeviceList, AChangedListKeepsTheShownDeviceAndStartsASavedOneThatCame) {
    // Rows: Alpha, USB Codec, USB Codec, "Not Used".
    const SoundDeviceList list = enumerate({{"USB Codec", 1, 0}, {"Alpha", 2, 0}, {"USB Codec", 1, 0}});
    const struct {
        const char* what;
        int shownIndex;
        const char* shown;
        const char* saved;
        FollowedDeviceRow followed;
    } cases[] = {
        {"shown device at its row", 0, "Alpha", "Alpha", {0, false}},
        {"shown device that moved to another row", 3, "Alpha", "Alpha", {0, false}},
        {"the first of two of one name stays", 1, "USB Codec", "USB Codec", {1, false}},
        {"the second of two stays", 2, "USB Codec", "USB Codec", {2, false}},
        {"shown device gone", 0, "Unplugged", "Unplugged", {3, false}},
        {"saved device came", 1, "Not Used", "Alpha", {0, true}},
        {"saved device still missing", 0, "Not Used", "Unplugged", {3, false}},
        {"\"Not Used\" chosen", 0, "Not Used", "Not Used", {3, false}},
        {"nothing ever chosen", 0, "Not Used", "", {3, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(followedDeviceRow(list, c.shownIndex, QString::fromUtf8(c.shown), QString::fromUtf8(c.saved)),
                  c.followed)
            << c.what;
}
