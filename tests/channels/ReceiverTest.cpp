#include "TestLibrary.h"
#include "WavFiles.h"
#include "channels/Receiver.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "settings/PrefsFile.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using State = messages::RecordingQueue::State;

const std::string kNow = "1797076840";  // the clock, 2026-12-12 12:00:40 UTC

Calls callsSince(std::int64_t first, const std::vector<std::string>& names = {}) {
    Calls calls;
    for (std::int64_t i = first; i < testlib_CallCount(); ++i) {
        const std::string call = testlib_Call(i);
        for (const std::string& name : names)
            if (call.rfind(name + "(", 0) == 0)
                calls.push_back(call);
        if (names.empty())
            calls.push_back(call);
    }
    return calls;
}

// A status block of the decoder with the library's device list counter and
// the playback counters of a recording.
void setStatus(int decoder, std::uint16_t deviceList, std::int32_t total = 0, std::int32_t position = 0,
               bool recordingGaveText = false) {
    std::array<std::uint8_t, VZ_STATUS_BYTES> block{};
    block[VZ_STATUS_RECORDING_TEXT] = recordingGaveText ? 1 : 0;
    block[VZ_STATUS_DEVICES] = std::uint8_t(deviceList & 0xFF);
    block[VZ_STATUS_DEVICES + 1] = std::uint8_t(deviceList >> 8);
    block[VZ_STATUS_SERVER] = VZ_SERVER_ANSWERS;
    testlib_SetStatus(decoder, 0, block.data(), total, position);
}

void queueText(int decoder, const std::string& text) {
    testlib_QueueText(decoder, text.data(), std::int64_t(text.size()));
}

// The whole receiver against the scriptable library, with no window: two
// decoders, the settings of a first start, a clock that stands still. Its
// timers are not run; each test ticks it as its timer would.
class ReceiverTest : public ::testing::Test {
protected:
    ReceiverTest() {
        testlib_Reset();
        applyPrefsDefaults(settings);
        settings.prefsNumDecoders = 2;
        settings.prefsDateFormatString = QStringLiteral("'<'HHmm'>'");
        QObject::connect(&receiver, &Receiver::ticked, [this](const QDateTime& now) { ticks.push_back(now); });
        QObject::connect(&receiver, &Receiver::recordingStatusShown,
                         [this](const QString& text, int) { statusLines.push_back(text); });
    }

    void start() {
        receiver.AddChannel();
        receiver.AddChannel();
        receiver.Open();
        receiver.Start();
        receiver.SendStoredTuning();
    }

    // One tick, with the hand-over of a recording's part it starts: the
    // loader's news comes through the receiver's event loop (bounded wait).
    void tick() {
        receiver.Timer1_Action();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const messages::RecordingQueue& queue = receiver.recordings().queue();
        while (queue.state() == State::Preparing && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    SettingsStore settings;
    FixedUtcClock clock{QDateTime(QDate(2026, 12, 12), QTime(12, 0, 40), Qt::UTC)};
    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
    Receiver receiver{library, clock, settings};
    std::vector<QDateTime> ticks;
    QStringList statusLines;
};

TEST_F(ReceiverTest, StartsTwoDecodersAndPollsEachInTurnWithItsAfc) {
    testlib_AddDevice("USB Audio", 2, 0, 0);
    settings.defaultSoundInputDevice[1] = QStringLiteral("USB Audio");
    start();
    EXPECT_EQ(callsSince(0, {"SetSitorBAudioDisplayBuf", "BuildSoundDeviceList", "StartSitorBSoundInput",
                             "CreateSitorBBackgroundThread", "SetSitorBCenterFrequency"}),
              (Calls{"SetSitorBAudioDisplayBuf(0)", "SetSitorBAudioDisplayBuf(1)", "BuildSoundDeviceList()",
                     "StartSitorBSoundInput(0, 1, 0)", "CreateSitorBBackgroundThread(zero block, 2, 0)",
                     "SetSitorBCenterFrequency(0, 0, 30, 8, 2030)"}));
    EXPECT_EQ(receiver.channel(0).InputRowText(), QStringLiteral("Not Used"));
    EXPECT_EQ(receiver.channel(1).InputRowText(), QStringLiteral("USB Audio"));

    queueText(1, "ZCZC EA12");
    const std::int64_t mark = testlib_CallCount();
    tick();
    // Decoder 0's status block, the first, tells the device list's counter: the list is read again.
    EXPECT_EQ(callsSince(mark), (Calls{"GetAcarsInputVolume(0)", "ReadAcarsDecodeText(50000, 0)", "GetSitorBStatus(0)",
                                       "BuildSoundDeviceList()", "GetSoundDeviceInfo(0)",
                                       "GetSitorBToneData(0)", "SetSitorBAGCOffset(0, 0)",
                                       "SetSitorBCenterFrequency(0, 0, 30, 8, 2030)", "GetAcarsInputVolume(1)",
                                       "ReadAcarsDecodeText(50000, 1)", "GetSitorBStatus(1)", "GetSitorBToneData(1)",
                                       "SetSitorBAGCOffset(1, 0)", "SetSitorBCenterFrequency(0, 0, 30, 8, 2030)"}));
    EXPECT_TRUE(receiver.channel(0).Text().isEmpty());
    EXPECT_EQ(receiver.channel(1).Text(), QStringLiteral("ZCZC EA12"));
    EXPECT_EQ(ticks, std::vector<QDateTime>{clock.now()});
}

TEST_F(ReceiverTest, ATuningChangeIsSentAtOnceAndWithEveryOffset) {
    start();
    settings.prefsCenterFreq = 1000;
    settings.prefsInvert = true;
    std::int64_t mark = testlib_CallCount();
    receiver.SendStoredTuning();
    EXPECT_EQ(callsSince(mark), Calls{"SetSitorBCenterFrequency(1, 0, 30, 8, 1030)"});

    mark = testlib_CallCount();
    tick();
    EXPECT_EQ(callsSince(mark, {"SetSitorBAGCOffset", "SetSitorBCenterFrequency"}),
              (Calls{"SetSitorBAGCOffset(0, 0)", "SetSitorBCenterFrequency(1, 0, 30, 8, 1030)",
                     "SetSitorBAGCOffset(1, 0)", "SetSitorBCenterFrequency(1, 0, 30, 8, 1030)"}));
}

// The library's device list counter changes when a device comes: the
// channels take the new list, and the one that saved it starts it.
TEST_F(ReceiverTest, ADeviceAppearingStartsTheDecoderThatSavedIt) {
    settings.defaultSoundInputDevice[1] = QStringLiteral("USB Audio");
    start();
    setStatus(0, 1);
    tick();
    EXPECT_EQ(receiver.channel(1).InputRows(), QStringList{QStringLiteral("Not Used")});

    testlib_AddDevice("USB Audio", 2, 0, 0);
    setStatus(0, 2);
    const std::int64_t mark = testlib_CallCount();
    tick();
    EXPECT_EQ(callsSince(mark, {"BuildSoundDeviceList", "StopSitorBSoundInput", "StartSitorBSoundInput"}),
              (Calls{"BuildSoundDeviceList()", "StopSitorBSoundInput(1)", "StartSitorBSoundInput(0, 1, 0)"}));
    for (int d = 0; d < 2; ++d)
        EXPECT_EQ(receiver.channel(d).InputRows(),
                  (QStringList{QStringLiteral("USB Audio"), QStringLiteral("Not Used")}));
    EXPECT_EQ(receiver.channel(0).InputRowText(), QStringLiteral("Not Used"));
    EXPECT_EQ(receiver.channel(1).InputRowText(), QStringLiteral("USB Audio"));
    EXPECT_EQ(receiver.soundDeviceList().soundDevices.size(), 1u);
}

// A recording plays on the selected decoder; the others keep their live
// text, and the receiver tells the outcome once the part has played out.
TEST_F(ReceiverTest, ARecordingPlaysOnTheSelectedDecoderAndTellsItsOutcome) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("rec.wav"));
    ASSERT_TRUE(writeWavFile(file, WavLayout{}, std::vector<std::uint8_t>(24000, 0)));
    start();
    receiver.recordings().queue().append({file});

    receiver.SelectDecoder(-1);  // no decoder pane selected: the recording waits
    tick();
    EXPECT_EQ(receiver.recordings().queue().state(), State::Idle);

    receiver.SelectDecoder(1);
    const std::int64_t mark = testlib_CallCount();
    tick();
    EXPECT_EQ(callsSince(mark, {"DecodeSitorBAudio"}), Calls{"DecodeSitorBAudio(48000, 12000, 1, " + kNow + ")"});
    EXPECT_EQ(receiver.recordings().queue().state(), State::HandedOver);

    queueText(0, "live");
    queueText(1, "ZCZC");
    setStatus(1, 0, 48000, 48000, true);
    tick();
    EXPECT_EQ(receiver.channel(0).Text(), QStringLiteral("live"));
    EXPECT_EQ(receiver.recordings().queue().state(), State::Idle);
    EXPECT_EQ(receiver.channel(1).Text(), QStringLiteral("ZCZC"));
    ASSERT_FALSE(statusLines.isEmpty());
    EXPECT_EQ(statusLines.back(), QStringLiteral("Decoded rec.wav"));
}

TEST_F(ReceiverTest, PeriodicTimestampsGoToEveryDecoderWithAnInput) {
    testlib_AddDevice("USB Audio", 2, 0, 0);
    settings.defaultSoundInputDevice[0] = QStringLiteral("USB Audio");
    settings.defaultSoundInputDevice[1] = QStringLiteral("USB Audio");
    settings.prefsDatePrintInterval = 1.0;
    start();
    tick();  // schedules the next whole minute
    EXPECT_DOUBLE_EQ(receiver.nextPrintTimestamp(), 1797076860.0);
    clock.advanceSeconds(20);
    tick();
    for (int d = 0; d < 2; ++d)
        EXPECT_EQ(receiver.channel(d).Text(), QStringLiteral("<1201>")) << d;
}

}  // namespace
