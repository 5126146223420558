// A modulated NAVTEX message written to a WAV file, queued in the main window
// and decoded by the real signal library, ends up as text in the pane.
#include "WavFiles.h"

#include "SitorBModulator.h"
#include "app/App.h"
#include "app/PrefsFile.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "ui/DecodeTextArea.h"
#include "ui/Window1.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

std::vector<std::int16_t> transmission(const std::string& text) {
    sitorb::test::SignalOptions options;  // 12 kHz around 2000 Hz, the default centre frequency
    return sitorb::test::modulate(sitorb::test::transmissionWords(text, 4.0, 2.0), options);
}

// Interleaved 16-bit little-endian stereo; the shorter channel is padded with silence.
std::vector<std::uint8_t> stereoData(const std::vector<std::int16_t>& left, const std::vector<std::int16_t>& right) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        for (const auto* channel : {&left, &right}) {
            const std::int16_t value = i < channel->size() ? (*channel)[i] : 0;
            bytes.push_back(std::uint8_t(value & 0xFF));
            bytes.push_back(std::uint8_t(std::uint16_t(value) >> 8));
        }
    }
    return bytes;
}

class RecordingEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        App& app = App::instance();
        static_cast<SettingsStore&>(app) = SettingsStore{};
        applyPrefsDefaults(app);
        app.prefsNumDecoders = 2;
        app.prefsDisplayDecodingFileText = true;
        window = std::make_unique<Window1>(library, clock);
        window->Event_Open();
    }

    void TearDown() override {
        window.reset();
        library.QuitSitorBStuff();
    }

    // Polls like the window's timer until the queue is done and the part has
    // played out (bounded, against a hang).
    void runQueue() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        do {
            window->Timer1_Action();
            if (window->fileDecodeFiles.isEmpty() && window->stillDecodingState == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < deadline);
        window->Timer1_Action();  // text decoded since the last poll
    }

    SignalLibrary library{QStringLiteral(KESTRUN_LIBRARY_PATH)};
    FixedUtcClock clock{QDateTime(QDate(2026, 12, 12), QTime(12, 0, 40), Qt::UTC)};
    std::unique_ptr<Window1> window;
    QTemporaryDir dir;
};

TEST_F(RecordingEndToEndTest, AStereoRecordingIsDecodedToTextInTheSelectedPane) {
    const std::string left = sitorb::test::messageText("FA01", "NAVAREA I WARNING 123 GALE EXPECTED");
    const std::string right = sitorb::test::messageText("QB02", "OTHER STATION ON THE RIGHT CHANNEL");
    WavLayout layout;
    layout.channels = 2;
    const QString file = dir.filePath(QStringLiteral("518000 USB 12-Mar-2021 14.05.09.wav"));
    ASSERT_TRUE(writeWavFile(file, layout, stereoData(transmission(left), transmission(right))));

    window->TabPanel1->setCurrentIndex(1);
    window->fileDecodeFiles = {file};
    runQueue();

    EXPECT_EQ(window->stillDecodingState, 0) << "the part did not play out";
    const QString pane = window->TextAreaDecode[1]->toPlainText();
    EXPECT_TRUE(pane.startsWith(QStringLiteral("Decoding File 518000 USB 12-Mar-2021 14.05.09.wav\n"))) << pane.toStdString();
    EXPECT_TRUE(pane.contains(QString::fromStdString(sitorb::test::printedText(left)))) << pane.toStdString();
    EXPECT_FALSE(pane.contains(QStringLiteral("QB02"))) << "only the left channel is decoded";
    EXPECT_TRUE(window->TextAreaDecode[0]->toPlainText().isEmpty());
}

TEST_F(RecordingEndToEndTest, APartTheLibraryRefusesLeavesTheQueueIdle) {
    const QString file = dir.filePath(QStringLiteral("rec.wav"));
    ASSERT_TRUE(writeWavFile(file, WavLayout{}, std::vector<std::uint8_t>(24000, 0)));
    App::instance().prefsDisplayDecodingFileText = false;
    window->stillDecodingState = 1;
    window->DecodeAudioFile(file, 5, 0.0, 44, 24000);  // the library runs two decoders
    EXPECT_EQ(window->stillDecodingState, 0);
}

}  // namespace
