#include "TestLibrary.h"
#include "channels/DecoderChannel.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "messages/DecoderLogs.h"
#include "settings/PrefsFile.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

const QString kExpansionEA12 = QStringLiteral(" Station: E - Navigational warning 12   ");
constexpr int kDecoder = 2;
constexpr std::int64_t kDevice = 5;

Calls callsSince(std::int64_t first) {
    Calls calls;
    for (std::int64_t i = first; i < testlib_CallCount(); ++i)
        calls.emplace_back(testlib_Call(i));
    return calls;
}

void queueText(const std::string& text) { testlib_QueueText(kDecoder, text.data(), std::int64_t(text.size())); }

void setStatus(std::int64_t result, std::uint8_t input) {
    std::array<std::uint8_t, VZ_STATUS_BYTES> block{};
    block[VZ_STATUS_LOCKED] = 1;
    block[VZ_STATUS_INPUT] = input;
    testlib_SetStatus(kDecoder, result, block.data(), 0, 0);
}

void setTones(std::initializer_list<std::pair<int, std::uint32_t>> peaks) {
    std::array<std::uint32_t, VZ_TONE_BINS> bins{};
    for (const auto& [bin, magnitude] : peaks)
        bins[std::size_t(bin)] = magnitude;
    testlib_SetToneData(kDecoder, bins.data(), std::int64_t(bins.size()));
}

// One decoder's channel against the scriptable library, with no window: the
// settings of a first start with distinct colours, a clock that stands still
// and the decoders' logs.
class DecoderChannelTest : public ::testing::Test {
protected:
    DecoderChannelTest() {
        testlib_Reset();
        applyPrefsDefaults(settings);
        settings.prefsTextColor = Colour(10, 10, 10);
        settings.prefsStartCodeColor = Colour(200, 0, 0);
        settings.prefsEndCodeColor = Colour(0, 0, 200);
        settings.prefsDateColor = Colour(0, 150, 0);
        settings.prefsDateFormatString = QStringLiteral("'<'HHmmss'>'");
    }

    // The character at a position of the channel's text, and its colour.
    QChar characterAt(int position) { return channel.Document().characterAt(position); }
    QColor colourAt(int position) {
        QTextCursor cursor(&channel.Document());
        cursor.setPosition(position + 1);
        return cursor.charFormat().foreground().color();
    }

    // Lists a device in the rows and chooses it, as the listener does.
    void chooseDevice() {
        channel.ShowDeviceRows({QStringLiteral("USB Audio"), QStringLiteral("Not Used")}, 1, false, {kDevice});
        channel.ChooseInput(0);
    }

    SettingsStore settings;
    FixedUtcClock clock{QDateTime(QDate(2026, 12, 12), QTime(12, 0, 40), Qt::UTC)};
    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
    messages::DecoderLogs logs{clock};
    DecoderChannel channel{kDecoder, library, clock, settings, logs};
};

// Input, text with its colours, header expansion, timestamps, the log and
// the AFC of one decoder, driven as the receiver's ticks drive it.
TEST_F(DecoderChannelTest, OneDecoderEndToEnd) {
    settings.prefsDecodeStartCode = true;
    settings.prefsTimestampStartCode = true;
    settings.prefsUseAFC = true;
    std::vector<std::int64_t> levels;
    QObject::connect(&channel, &DecoderChannel::volumeRead, [&levels](std::int64_t level) { levels.push_back(level); });

    // The input: stopped first, then started on the chosen row's device and channel.
    std::int64_t mark = testlib_CallCount();
    chooseDevice();
    EXPECT_EQ(callsSince(mark), (Calls{"StopSitorBSoundInput(2)", "StartSitorBSoundInput(5, 2, 0)"}));
    EXPECT_EQ(settings.defaultSoundInputDevice[kDecoder], QStringLiteral("USB Audio"));

    QTemporaryDir folder;
    channel.SetFrequencyLabel(QStringLiteral("518 kHz"));
    EXPECT_EQ(settings.prefsDecoderFrequency[kDecoder], QStringLiteral("518 kHz"));
    channel.StartLog(folder.path());
    ASSERT_TRUE(channel.IsLogging());
    EXPECT_TRUE(channel.LogFilePath().endsWith(QStringLiteral("Log_2026-12-12_120040_518 kHz.txt")));

    // A tick: level, text in two reads, status block.
    testlib_SetVolume(kDecoder, 1234);
    setStatus(0, VZ_INPUT_RUNNING);
    queueText("ZCZC EA");
    mark = testlib_CallCount();
    ASSERT_TRUE(channel.Poll().has_value());
    EXPECT_EQ(callsSince(mark),
              (Calls{"GetAcarsInputVolume(2)", "ReadAcarsDecodeText(50000, 2)", "GetSitorBStatus(2)"}));
    EXPECT_EQ(levels, std::vector<std::int64_t>{1234});
    queueText("12\nGALE\nNNNN");
    channel.Poll();

    const QString stamp = QStringLiteral("<120040>");
    const QString text = "ZCZC EA12" + kExpansionEA12 + stamp + "\nGALE\nNNNN" + stamp;
    EXPECT_EQ(channel.Text(), text);
    EXPECT_EQ(channel.RecentCharacters(), QStringLiteral("GALE\nNNNN"));
    const int gale = int(text.indexOf(QStringLiteral("GALE")));
    const int end = int(text.indexOf(QStringLiteral("NNNN")));
    const struct {
        int position;
        QColor colour;
    } colours[] = {
        {0, QColor(200, 0, 0)},  // the start code and its header
        {8, QColor(200, 0, 0)},
        {9, QColor(200, 0, 0)},  // the expansion
        {9 + int(kExpansionEA12.size()), QColor(0, 150, 0)},  // the timestamp
        {gale, QColor(10, 10, 10)},  // plain text
        {end, QColor(0, 0, 200)},    // the end code
        {end + 4, QColor(0, 150, 0)},  // and its timestamp
    };
    for (const auto& c : colours)
        EXPECT_EQ(colourAt(c.position), c.colour) << c.position << " " << QString(characterAt(c.position)).toStdString();

    // The input stops: said once, outside the log, before the unfinished line.
    setStatus(0, VZ_INPUT_STOPPED);
    channel.Poll();
    channel.Poll();
    const QString stopped = QStringLiteral("Sound input \"USB Audio\" stopped");
    EXPECT_EQ(channel.Text(), "ZCZC EA12" + kExpansionEA12 + stamp + "\nGALE\n" + stopped + "\nNNNN" + stamp);

    // A periodic timestamp goes to the text and the log at once.
    channel.WriteTimeStamp();
    channel.StopLog();
    QFile log(folder.filePath(QStringLiteral("Log_2026-12-12_120040_518 kHz.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()), text + stamp);

    // AFC: the smoothed offset of the tone peaks is sent for this decoder.
    setTones({{193, 900}, {210, 700}});
    mark = testlib_CallCount();
    channel.SetAgcOffset(channel.UpdateAfc());
    EXPECT_EQ(callsSince(mark), (Calls{"GetSitorBToneData(2)", "SetSitorBAGCOffset(2, 1.6)"}));
    EXPECT_NEAR(channel.Afc().peakXFiltered, 0.16, 1e-12);
    EXPECT_NEAR(channel.Afc().afcOffset, 1.6, 1e-12);
    EXPECT_EQ(channel.Tones().magnitude(193), 900u);
}

// A refused call is said once in the text, until it succeeds again; a
// refused status block is no status.
TEST_F(DecoderChannelTest, ARefusedCallIsSaidOnceUntilItSucceeds) {
    const QString refused = QStringLiteral("The signal library refused GetSitorBToneData (result -3)");
    testlib_SetResult("GetSitorBToneData", -3);
    channel.UpdateAfc();
    channel.UpdateAfc();
    EXPECT_EQ(channel.Text(), refused + "\n");
    testlib_SetResult("GetSitorBToneData", 0);
    channel.UpdateAfc();
    testlib_SetResult("GetSitorBToneData", -3);
    channel.UpdateAfc();
    EXPECT_EQ(channel.Text(), refused + "\n" + refused + "\n");

    setStatus(-5, VZ_INPUT_RUNNING);
    EXPECT_FALSE(channel.Poll().has_value());
    EXPECT_TRUE(channel.Text().endsWith(QStringLiteral("The signal library refused GetSitorBStatus (result -5)\n")));
}

// The saved channel is restored with the rows; a channel chosen is stored
// and restarts the input on it. A start the library refuses is said.
TEST_F(DecoderChannelTest, ChannelRowsAndAFailedStart) {
    settings.prefsSoundChannel[kDecoder] = 1;
    std::vector<int> channelRows;
    QObject::connect(&channel, &DecoderChannel::channelRowChanged, [&channelRows](int row) { channelRows.push_back(row); });
    channel.ShowDeviceRows({QStringLiteral("USB Audio"), QStringLiteral("Not Used")}, 0, true, {kDevice});
    EXPECT_EQ(channelRows, std::vector<int>{1});
    EXPECT_EQ(channel.ChannelRow(), 1);

    testlib_SetStartResult(kDevice, -1);
    const std::int64_t mark = testlib_CallCount();
    channel.ChooseChannel(0);
    EXPECT_EQ(settings.prefsSoundChannel[kDecoder], 0);
    EXPECT_EQ(callsSince(mark), (Calls{"StopSitorBSoundInput(2)", "StartSitorBSoundInput(5, 2, 0)"}));
    EXPECT_EQ(channel.Text(), QStringLiteral("Sound input \"USB Audio\" could not be started\n"));
    // Not Used: stopped, nothing started, no timestamps.
    channel.ChooseInput(1);
    EXPECT_EQ(settings.defaultSoundInputDevice[kDecoder], QStringLiteral("Not Used"));
    channel.WriteTimeStamp();
    EXPECT_EQ(channel.Text(), QStringLiteral("Sound input \"USB Audio\" could not be started\n"));
}

}  // namespace
