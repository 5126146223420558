// Modulated NAVTEX messages written to recordings, queued in the main window
// and decoded by the real signal library, end up as text in the pane.
#include "WavFiles.h"

#include "SitorBModulator.h"
#include "app/AppDialogs.h"
#include "common/UtcClock.h"
#include "decoding/InputTrouble.h"
#include "decoding/SignalLibrary.h"
#include "settings/PrefsFile.h"
#include "ui/DecodeTextArea.h"
#include "ui/Window1.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// The signal library starts PortAudio, whose start leaves memory in ALSA
// plugins that are unloaded before the leak check, where no stack can name
// them. Like the library's own tests that start PortAudio, this program
// checks addresses but not leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

using State = messages::RecordingQueue::State;

std::vector<std::int16_t> transmission(const std::string& text) {
    sitorb::test::SignalOptions options;  // 12 kHz around 2000 Hz, the default centre frequency
    return sitorb::test::modulate(sitorb::test::transmissionWords(text, 4.0, 2.0), options);
}

// Interleaved stereo; the shorter channel is padded with silence.
std::vector<std::int16_t> stereo(const std::vector<std::int16_t>& left, const std::vector<std::int16_t>& right) {
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        samples.push_back(i < left.size() ? left[i] : 0);
        samples.push_back(i < right.size() ? right[i] : 0);
    }
    return samples;
}

// Chooses the files in the next file dialog once it shows.
void whenFileDialogShows(const QString& folder, const QString& selection) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, folder, selection] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            dialog->setDirectory(folder);
            dialog->selectFile(selection);
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    poll->start(1);
}

class RecordingEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        applyPrefsDefaults(settings);
        settings.prefsNumDecoders = 2;
        settings.prefsDisplayDecodingFileText = true;
        window = std::make_unique<Window1>(library, clock, settings, pickColour);
        window->Event_Open();
    }

    void TearDown() override {
        window.reset();
        library.QuitSitorBStuff();
    }

    // Polls like the receiver's timer until the queue is done and the part has
    // played out (bounded, against a hang).
    void runQueue() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        do {
            window->receiver().Timer1_Action();
            if (queue().files().isEmpty() && queue().state() == State::Idle)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QCoreApplication::sendPostedEvents(&window->receiver(), QEvent::MetaCall);  // the loader's news
        } while (std::chrono::steady_clock::now() < deadline);
        window->receiver().Timer1_Action();  // text decoded since the last poll
    }

    messages::RecordingQueue& queue() { return window->receiver().recordings().queue(); }

    // A pane's text without the line that says, where no sound server
    // answers, why its input menu lacks a server's sources.
    QString decodedText(int decoder) const {
        return window->tab(decoder).controls().TextAreaDecode->toPlainText().remove(menuWithoutServerLine() +
                                                                                     QLatin1Char('\n'));
    }

    SignalLibrary library{QStringLiteral(KESTRUN_LIBRARY_PATH)};
    FixedUtcClock clock{QDateTime(QDate(2026, 12, 12), QTime(12, 0, 40), Qt::UTC)};
    SettingsStore settings;
    const ColourPicker pickColour = desktopDialogs().pickColour;
    std::unique_ptr<Window1> window;
    QTemporaryDir dir;
};

TEST_F(RecordingEndToEndTest, TheChannelChosenInThePaneIsDecoded) {
    const std::string left = sitorb::test::messageText("FA01", "NAVAREA I WARNING 123 GALE EXPECTED");
    const std::string right = sitorb::test::messageText("QB02", "OTHER STATION ON THE RIGHT CHANNEL");
    const QString file = dir.filePath(QStringLiteral("518000 USB 12-Mar-2021 14.05.09.wav"));
    ASSERT_TRUE(writeSoundFile(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 12000,
                               stereo(transmission(left), transmission(right))));

    const struct {
        const char* name;
        int channel;       // the pane's Left/Right menu
        int savedChannel;  // differs from the menu when the saved device was missing at start
        const std::string& decoded;
        const char* notDecoded;
    } cases[] = {{"Left", 0, 0, left, "QB02"},
                 {"Right", 1, 1, right, "FA01"},
                 {"MenuShowsLeftThoughRightWasSaved", 0, 1, left, "QB02"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->tab(1).controls().TextAreaDecode->clear();
        window->TabPanel1()->setCurrentIndex(1);
        window->tab(1).controls().PopupMenuChannel->setCurrentIndex(c.channel);
        settings.prefsSoundChannel[1] = c.savedChannel;
        queue().append({file});
        runQueue();

        EXPECT_EQ(queue().state(), State::Idle) << "the part did not play out";
        const QString pane = decodedText(1);
        EXPECT_TRUE(pane.startsWith(QStringLiteral("Decoding File 518000 USB 12-Mar-2021 14.05.09.wav\n"))) << pane.toStdString();
        EXPECT_TRUE(pane.contains(QString::fromStdString(sitorb::test::printedText(c.decoded)))) << pane.toStdString();
        EXPECT_FALSE(pane.contains(QString::fromLatin1(c.notDecoded))) << "one channel only";
        EXPECT_TRUE(decodedText(0).isEmpty());
    }
}

TEST_F(RecordingEndToEndTest, RecordingsOfCommonLayoutsQueuedFromTheMenuDecodeInOrder) {
    const struct {
        const char* file;
        const char* header;
        std::function<bool(const QString&, const std::vector<std::int16_t>&)> write;
    } recordings[] = {
        {"1 list.wav", "SA01",
         [](const QString& p, const std::vector<std::int16_t>& s) {
             return writeWavWithExtraChunk(p, "LIST", listInfoChunk(), 1, 12000, s);
         }},
        {"2 pcm24.wav", "SB02",
         [](const QString& p, const std::vector<std::int16_t>& s) {
             return writeSoundFile(p, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 12000, s);
         }},
        {"3 float.wav", "SC03",
         [](const QString& p, const std::vector<std::int16_t>& s) {
             return writeSoundFile(p, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 12000, s);
         }},
    };
    std::vector<std::string> messages;
    QString selection;
    for (const auto& r : recordings) {
        messages.push_back(sitorb::test::messageText(r.header, std::string("RECORDED MESSAGE ") + r.header));
        ASSERT_TRUE(r.write(dir.filePath(QString::fromLatin1(r.file)), transmission(messages.back())));
        selection += QStringLiteral("\"%1\" ").arg(QString::fromLatin1(r.file));
    }

    window->TabPanel1()->setCurrentIndex(0);
    whenFileDialogShows(dir.path(), selection);
    ASSERT_TRUE(window->FileDecodeAudioFile_Action());
    ASSERT_EQ(queue().files().size(), 3);
    runQueue();

    const QString pane = window->tab(0).controls().TextAreaDecode->toPlainText();
    qsizetype at = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(recordings[i].file);
        const qsizetype line = pane.indexOf(QStringLiteral("Decoding File %1\n").arg(QString::fromLatin1(recordings[i].file)), at);
        ASSERT_GE(line, at) << pane.toStdString();
        const qsizetype text = pane.indexOf(QString::fromStdString(sitorb::test::printedText(messages[i])), line);
        ASSERT_GT(text, line) << pane.toStdString();
        const qsizetype nextLine = pane.indexOf(QStringLiteral("Decoding File"), line + 1);
        if (nextLine >= 0) {
            EXPECT_LT(text, nextLine) << "each message comes before the next file's line";
        }
        at = text;
    }
}

// A wideband receiver's recording: a carrier far above the tones, 30 dB
// stronger than the station, must not fold onto them when the rate is
// reduced (at 48 kHz, 50.04 kHz would land 40 Hz above the centre).
TEST_F(RecordingEndToEndTest, AFastRecordingWithAStrongCarrierAboveTheBandDecodes) {
    for (const int rate : {96000, 192000}) {
        SCOPED_TRACE(rate);
        const std::string message = sitorb::test::messageText("FA07", "WIDEBAND RECORDING");
        sitorb::test::SignalOptions options;
        options.sampleRate = rate;
        options.snrDb = 10.0;
        options.carrierDb = 30.0;
        options.carrierOffsetHz = 48000.0 + 40.0;
        const QString file = dir.filePath(QStringLiteral("wide %1.wav").arg(rate));
        ASSERT_TRUE(writeSoundFile(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, rate,
                                   sitorb::test::modulate(sitorb::test::transmissionWords(message, 4.0, 2.0), options)));
        window->tab(0).controls().TextAreaDecode->clear();
        window->TabPanel1()->setCurrentIndex(0);
        queue().append({file});
        runQueue();
        const QString pane = window->tab(0).controls().TextAreaDecode->toPlainText();
        EXPECT_TRUE(pane.contains(QString::fromStdString(sitorb::test::printedText(message)))) << pane.toStdString();
    }
}

TEST_F(RecordingEndToEndTest, APartTheLibraryRefusesLeavesTheQueueIdle) {
    const QString file = dir.filePath(QStringLiteral("rec.wav"));
    ASSERT_TRUE(writeWavFile(file, WavLayout{}, std::vector<std::uint8_t>(24000, 0)));
    settings.prefsDisplayDecodingFileText = false;
    queue().append({file});
    ASSERT_TRUE(queue().takeNextPart(0.0));
    window->receiver().recordings().decodePart(file, 5, 0.0, 0, 12000);  // the library runs two decoders
    runQueue();
    EXPECT_EQ(queue().state(), State::Idle);
}

}  // namespace
