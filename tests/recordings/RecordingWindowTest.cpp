#include "QueueStates.h"
#include "WavFiles.h"
#include "TestApp.h"
#include "WindowFixture.h"
#include "app/App.h"

#include "ui/DecodeTextArea.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

using State = messages::RecordingQueue::State;

constexpr std::uint64_t kHour8k = 28800000;  // mono 8-bit at 8 kHz
const std::string kNow = "1797076840";      // the fixture's clock, 2026-12-12 12:00:40 UTC
const std::string kNowPlusAnHour = "1797080440";
const std::string kNamedStart = "1615557909";  // 2021-03-12 14:05:09 UTC

std::vector<std::string> callsNamed(const std::string& name) {
    std::vector<std::string> kept;
    for (const std::string& call : testlibCalls())
        if (call.rfind(name + "(", 0) == 0)
            kept.push_back(call);
    return kept;
}

// Parts are read and handed over on the loader's thread; the receiver hears of
// the end through its event loop. Waits (bounded) for that, without running
// the receiver's timers.
void waitForHandOver(Window1& w) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const messages::RecordingQueue& queue = w.receiver().recordings().queue();
    while (queue.state() == State::Preparing && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::sendPostedEvents(&w.receiver(), QEvent::MetaCall);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// One tick of the polling loop, with the hand-over of a part it starts.
void tick(Window1& w) {
    w.receiver().Timer1_Action();
    waitForHandOver(w);
}

// gaveText: the library says that the recording gave text.
void setPlayback(int decoder, std::int32_t total, std::int32_t position, bool gaveText = false) {
    std::array<std::uint8_t, 32> block{};
    block[VZ_STATUS_RECORDING_TEXT] = gaveText ? 1 : 0;
    testlib_SetStatus(decoder, 0, block.data(), total, position);
}

// Answers the next modal dialog of the given kind once it shows.
template <typename Dialog>
void whenDialogShows(std::function<void(Dialog&)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(1);
}

class RecordingWindowTest : public WindowFixture {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    QString oneSecond(const QString& name) {
        EXPECT_TRUE(writeWavFile(path(name), WavLayout{}, std::vector<std::uint8_t>(24000, 0)));
        return path(name);
    }

    QString ninetyMinutes(const QString& name) {
        WavLayout layout;
        layout.sampleRate = 8000;
        layout.bitsPerSample = 8;
        EXPECT_TRUE(writeLongWavFile(path(name), layout, kHour8k * 3 / 2));
        return path(name);
    }

    void selectPage(int page) { window->TabPanel1()->setCurrentIndex(page); }
    messages::RecordingQueue& queue() { return window->receiver().recordings().queue(); }
    QString paneText(int decoder) const { return window->tab(decoder).controls().TextAreaDecode->toPlainText(); }

    QTemporaryDir dir;
};

TEST_F(RecordingWindowTest, APartGoesFromHandOverThroughPlaybackBackToIdle) {
    Window1& w = openWindow(2);
    queue().append({oneSecond(QStringLiteral("518000 USB 12-Mar-2021 14.05.09.wav")),
                    oneSecond(QStringLiteral("rec.wav"))});
    testlib_Reset();

    tick(w);
    EXPECT_EQ(callsNamed("DecodeSitorBAudio"), std::vector<std::string>{"DecodeSitorBAudio(48000, 12000, 0, " + kNamedStart + ")"});
    EXPECT_EQ(queue().state(), State::HandedOver);
    EXPECT_EQ(queue().files().size(), 1);

    setPlayback(0, 48000, 12000);
    tick(w);
    EXPECT_EQ(queue().state(), State::Playing);

    setPlayback(1, 500, 500);  // another decoder's finished playback does not end this part
    tick(w);
    EXPECT_EQ(queue().state(), State::Playing);
    EXPECT_EQ(callsNamed("DecodeSitorBAudio").size(), 1u);

    setPlayback(0, 48000, 48000);
    tick(w);  // the part has played out: the next file starts in the same tick
    EXPECT_EQ(callsNamed("DecodeSitorBAudio").back(), "DecodeSitorBAudio(48000, 12000, 0, " + kNow + ")");
    EXPECT_EQ(queue().state(), State::HandedOver);
    EXPECT_TRUE(queue().files().isEmpty());
}

TEST_F(RecordingWindowTest, PlaybackProgressMovesAHandedOverPartToPlaying) {
    const struct {
        std::int32_t total, position;
        State before, after;
    } cases[] = {{1000, 10, State::HandedOver, State::Playing}, {1000, 0, State::HandedOver, State::HandedOver},
                 {0, 10, State::HandedOver, State::HandedOver},  {1000, 10, State::Playing, State::Playing},
                 {1000, 10, State::Preparing, State::Preparing}, {1000, 10, State::Idle, State::Idle}};
    for (const auto& c : cases) {
        Window1& w = openWindow(1);
        queue().append({path(QStringLiteral("a.wav"))});
        driveTo(queue(), c.before);
        setPlayback(0, c.total, c.position);
        w.receiver().UpdateDecoderStatus(0);
        EXPECT_EQ(queue().state(), c.after)
            << c.total << "/" << c.position << " from " << ::testing::PrintToString(c.before);
    }
}

TEST_F(RecordingWindowTest, ALongRecordingIsHandedOverHourByHour) {
    Window1& w = openWindow(1);
    settings().prefsDisplayDecodingFileText = true;
    queue().append({ninetyMinutes(QStringLiteral("rec.wav"))});
    testlib_Reset();

    tick(w);
    EXPECT_EQ(callsNamed("DecodeSitorBAudio"),
              std::vector<std::string>{"DecodeSitorBAudio(28824000, 8000, 0, " + kNow + ")"});
    EXPECT_EQ(queue().files().size(), 1);
    EXPECT_EQ(queue().position(), std::int64_t(kHour8k)) << "the frame where the second part begins";
    EXPECT_EQ(paneText(0), QStringLiteral("Decoding File rec.wav, part 1 of 2\n"));

    clock.advanceSeconds(100);  // the second part keeps the recording's own start
    setPlayback(0, 28824000, 28824000);
    tick(w);
    EXPECT_EQ(callsNamed("DecodeSitorBAudio").back(), "DecodeSitorBAudio(14424000, 8000, 0, " + kNowPlusAnHour + ")");
    EXPECT_TRUE(queue().files().isEmpty());
    EXPECT_EQ(queue().position(), 0);
    EXPECT_EQ(paneText(0), QStringLiteral("Decoding File rec.wav, part 1 of 2\nDecoding File rec.wav, part 2 of 2\n"));
}

TEST_F(RecordingWindowTest, TheInformationLineTakesNoColourAndStaysOutOfTheTextFlow) {
    Window1& w = openWindow(1);
    settings().prefsDisplayDecodingFileText = true;
    w.receiver().channel(0).WriteDecodedText(QStringLiteral("ZCZC"));
    const QString before = paneText(0);
    queue().append({oneSecond(QStringLiteral("rec.wav"))});
    tick(w);
    EXPECT_EQ(paneText(0), QStringLiteral("Decoding File rec.wav\n") + before)
        << "on a line of its own, before the unfinished line";
    const QTextBlock line = w.tab(0).controls().TextAreaDecode->document()->firstBlock();
    ASSERT_TRUE(line.text().endsWith(QStringLiteral("rec.wav")));
    int lineFragments = 0;
    for (auto it = line.begin(); !it.atEnd(); ++it) {
        if (it.fragment().text().contains(QStringLiteral("Decoding"))) {
            ++lineFragments;
            EXPECT_FALSE(it.fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush));
        }
    }
    EXPECT_EQ(lineFragments, 1);
    EXPECT_EQ(w.receiver().channel(0).RecentCharacters().right(4), QStringLiteral("ZCZC"))
        << "the line is not decoded text";
}

TEST_F(RecordingWindowTest, WithoutTheSettingNoLineIsShown) {
    Window1& w = openWindow(1);
    queue().append({oneSecond(QStringLiteral("rec.wav"))});
    tick(w);
    EXPECT_EQ(queue().state(), State::HandedOver);
    EXPECT_TRUE(paneText(0).isEmpty());
}

TEST_F(RecordingWindowTest, ThePaneSelectedWhenAPartStartsDecodesIt) {
    Window1& w = openWindow(3);
    settings().prefsDisplayDecodingFileText = true;
    queue().append({oneSecond(QStringLiteral("rec.wav"))});  // queued with page 0 selected
    selectPage(2);
    testlib_Reset();
    tick(w);
    EXPECT_EQ(callsNamed("DecodeSitorBAudio"), std::vector<std::string>{"DecodeSitorBAudio(48000, 12000, 2, " + kNow + ")"});
    EXPECT_TRUE(paneText(0).isEmpty());
    EXPECT_EQ(paneText(2), QStringLiteral("Decoding File rec.wav\n"));
}

TEST_F(RecordingWindowTest, NoPartStartsWhileTheSetupPageIsSelected) {
    Window1& w = openWindow(2);
    queue().append({oneSecond(QStringLiteral("rec.wav"))});
    selectPage(2);
    testlib_Reset();
    tick(w);
    EXPECT_TRUE(callsNamed("DecodeSitorBAudio").empty());
    EXPECT_EQ(queue().files().size(), 1);
    EXPECT_EQ(queue().state(), State::Idle);
    selectPage(1);
    tick(w);
    EXPECT_EQ(callsNamed("DecodeSitorBAudio").size(), 1u);
}

TEST_F(RecordingWindowTest, EachFileThatCannotBeDecodedIsRefusedWithItsLineAndTheNextOneDecodes) {
    Window1& w = openWindow(1);
    const std::vector<UnusableRecording> cases = writeUnusableRecordings(QDir(dir.path()));
    ASSERT_FALSE(cases.empty());
    const QString good = oneSecond(QStringLiteral("good.wav"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        w.tab(0).controls().TextAreaDecode->clear();
        queue().append({path(QString::fromLatin1(c.file)), good});
        testlib_Reset();
        tick(w);
        const std::string named = std::string(c.file) + ": " + c.reason;
        EXPECT_EQ(paneText(0).toStdString(), "Refused File " + named + "\n");
        EXPECT_TRUE(callsNamed("DecodeSitorBAudio").empty());
        EXPECT_EQ(w.statusBar()->currentMessage().toStdString(), "Refused " + named);
        EXPECT_EQ(queue().state(), State::Idle);
        EXPECT_EQ(queue().files(), QStringList{good});
        tick(w);
        EXPECT_EQ(callsNamed("DecodeSitorBAudio").size(), 1u) << "the file behind it decodes";
        EXPECT_EQ(queue().state(), State::HandedOver);
        w.receiver().recordings().cancelHandOver();  // idle again for the next case
    }
}

// The window never opens a recording: the tick that starts a part leaves the
// check to the loader's thread and hears of it through its event loop.
TEST_F(RecordingWindowTest, TheWindowLeavesTheFileCheckToTheLoader) {
    Window1& w = openWindow(1);
    queue().append({path(QStringLiteral("missing.wav"))});
    w.receiver().Timer1_Action();
    EXPECT_EQ(queue().state(), State::Preparing) << "checking";
    EXPECT_TRUE(paneText(0).isEmpty());
    EXPECT_EQ(queue().files().size(), 1);
    waitForHandOver(w);
    EXPECT_EQ(queue().state(), State::Idle);
    EXPECT_EQ(paneText(0), QStringLiteral("Refused File missing.wav: could not be read: No such file or directory\n"));
    EXPECT_TRUE(queue().files().isEmpty());
}

TEST_F(RecordingWindowTest, APartRefusedWhenReadLeavesTheQueueIdle) {
    Window1& w = openWindow(1);
    queue().append({path(QStringLiteral("gone.wav"))});
    ASSERT_TRUE(queue().takeNextPart(0.0));
    w.receiver().recordings().decodePart(path(QStringLiteral("gone.wav")), 0, 0.0, 0, 1000);
    waitForHandOver(w);  // the file is checked on the loader's thread
    EXPECT_EQ(queue().state(), State::Idle);
    EXPECT_TRUE(callsNamed("DecodeSitorBAudio").empty());
    EXPECT_EQ(paneText(0), QStringLiteral("Refused File gone.wav: could not be read: No such file or directory\n"));
}

TEST_F(RecordingWindowTest, APartsTextComesBeforeTheNextFilesLineWhichStartsALineOfItsOwn) {
    Window1& w = openWindow(1);
    settings().prefsDisplayDecodingFileText = true;
    queue().append({oneSecond(QStringLiteral("a.wav")), oneSecond(QStringLiteral("b.wav"))});
    tick(w);
    setPlayback(0, 48000, 100);
    tick(w);
    ASSERT_EQ(queue().state(), State::Playing);

    // The library's last text of the part arrives after this tick's read, with
    // the end of playback; the library ends the recording's last line.
    const std::string text = "ZCZC SA01\nEND OF TEXT\nNNNN\n";
    testlib_QueueText(0, text.data(), std::int64_t(text.size()));
    setPlayback(0, 48000, 48000, true);
    w.receiver().UpdateDecoderStatus(0);
    w.receiver().DecodeNextAudioFile();  // what the same tick does next
    waitForHandOver(w);
    EXPECT_EQ(callsNamed("DecodeSitorBAudio").size(), 2u);
    EXPECT_TRUE(paneText(0).endsWith(QStringLiteral("END OF TEXT\nNNNN\nDecoding File b.wav\n")))
        << paneText(0).toStdString();
}

TEST_F(RecordingWindowTest, TheStatusBarShowsProgressThenTheOutcome) {
    Window1& w = openWindow(1);
    queue().append({ninetyMinutes(QStringLiteral("long.wav")), oneSecond(QStringLiteral("next.wav"))});
    tick(w);
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Reading long.wav, part 1 of 2"));
    setPlayback(0, 1000, 455);
    tick(w);
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("long.wav, part 1 of 2   Recording playback: 45%"));
    setPlayback(0, 1000, 1000);
    tick(w);  // part 2 starts in the same tick
    setPlayback(0, 1000, 10);
    tick(w);
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("long.wav, part 2 of 2   Recording playback: 1%"));
    setPlayback(0, 1000, 1000);
    ASSERT_EQ(queue().state(), State::Playing);
    testlib_Reset();
    setPlayback(0, 1000, 1000, true);
    const std::string text = "ZCZC";
    testlib_QueueText(0, text.data(), std::int64_t(text.size()));
    w.receiver().UpdateDecoderStatus(0);  // the last part has played out; next.wav waits for the next tick
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Decoded long.wav"));

    tick(w);
    EXPECT_TRUE(w.FileAbortDecodingAllFiles_Action());
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Aborted next.wav"));
}

// A file that gave no text says where it was searched: nothing in tune at
// the centre frequency, or a silent channel. The status bar moves on with the
// next file, so the pane keeps a line of it, with or without the setting for
// file lines.
TEST_F(RecordingWindowTest, AFileThatGaveNoTextSaysWhereItWasSearched) {
    const struct {
        const char* name;
        int channels;
        int channelChosen;
        std::vector<std::string> texts;  // what the library gives while each queued file plays
        const char* outcome;             // the status bar after the last file
        const char* pane;
    } cases[] = {
        {"text", 1, 0, {"ZCZC SA01"}, "Decoded rec0.wav", "ZCZC SA01"},
        {"nothing", 1, 0, {""}, "Decoded rec0.wav: no text found near 1000 Hz (Left)",
         "No text found in rec0.wav near 1000 Hz (Left)\n"},
        {"only line ends", 1, 0, {"\n\n "}, "Decoded rec0.wav: no text found near 1000 Hz (Left)",
         "\n\nNo text found in rec0.wav near 1000 Hz (Left)\n "},
        {"right channel of a stereo file", 2, 1, {""}, "Decoded rec0.wav: no text found near 1000 Hz (Right)",
         "No text found in rec0.wav near 1000 Hz (Right)\n"},
        {"a mono file has only its one channel", 1, 1, {""}, "Decoded rec0.wav: no text found near 1000 Hz (Left)",
         "No text found in rec0.wav near 1000 Hz (Left)\n"},
        {"a silent file before one with text", 1, 0, {"", "ZCZC SA01"}, "Decoded rec1.wav",
         "No text found in rec0.wav near 1000 Hz (Left)\nZCZC SA01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window1& w = openWindow(1);
        settings().prefsCenterFreq = 1000;
        w.tab(0).controls().PopupMenuChannel->setCurrentIndex(c.channelChosen);
        WavLayout layout;
        layout.channels = std::uint16_t(c.channels);
        QStringList files;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            files.append(path(QStringLiteral("rec%1.wav").arg(i)));
            ASSERT_TRUE(writeWavFile(files.last(), layout, std::vector<std::uint8_t>(std::size_t(24000 * c.channels), 0)));
        }
        queue().append(files);
        tick(w);
        for (const std::string& text : c.texts) {
            setPlayback(0, 1000, 10);
            tick(w);
            testlib_QueueText(0, text.data(), std::int64_t(text.size()));
            tick(w);
            setPlayback(0, 1000, 1000, text.find_first_not_of(" \n") != std::string::npos);
            tick(w);  // the next file, if any, starts in the same tick
        }
        EXPECT_EQ(w.statusBar()->currentMessage().toStdString(), c.outcome);
        EXPECT_EQ(paneText(0).toStdString(), c.pane);
    }
}

// A recording decoded in parts that is cut or replaced between two parts
// stops there with a line that says so; the text of the parts before stays,
// and the next file decodes.
TEST_F(RecordingWindowTest, ARecordingThatChangesBetweenItsPartsSaysSo) {
    const struct {
        const char* what;
        std::function<bool(const QString& path)> change;
    } cases[] = {
        {"cut to 1 h 55 min during its first part",
         [](const QString& path) { return QFile(path).resize(qint64(44 + kHour8k * 115 / 60)); }},
        {"replaced by another file between parts",
         [this](const QString& path) {
             const QString other = oneSecond(QStringLiteral("other.wav"));
             return std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window1& w = openWindow(1);
        settings().prefsDisplayDecodingFileText = true;
        WavLayout layout;
        layout.sampleRate = 8000;
        layout.bitsPerSample = 8;
        const QString threeHours = path(QStringLiteral("three_hours.wav"));
        ASSERT_TRUE(writeLongWavFile(threeHours, layout, kHour8k * 3));
        queue().append({threeHours, oneSecond(QStringLiteral("next.wav"))});
        testlib_Reset();
        tick(w);
        setPlayback(0, 1000, 10);
        tick(w);
        ASSERT_TRUE(c.change(threeHours));
        const std::string text = "ZCZC SA01\n";
        testlib_QueueText(0, text.data(), std::int64_t(text.size()));
        setPlayback(0, 1000, 1000);
        tick(w);  // the first part has played out: the second is checked
        EXPECT_EQ(paneText(0).toStdString(),
                  "Decoding File three_hours.wav, part 1 of 3\nZCZC SA01\n"
                  "Refused File three_hours.wav: changed while it was read\n");
        EXPECT_EQ(w.statusBar()->currentMessage().toStdString(), "Refused three_hours.wav: changed while it was read");
        EXPECT_EQ(callsNamed("DecodeSitorBAudio").size(), 1u);
        EXPECT_EQ(queue().files().size(), 1);
        EXPECT_EQ(queue().position(), 0);
        tick(w);
        EXPECT_EQ(callsNamed("DecodeSitorBAudio").size(), 2u) << "the next file decodes";
        EXPECT_TRUE(paneText(0).endsWith(QStringLiteral("Decoding File next.wav\n")));
    }
}

// A recording queued while the pane is in the middle of a live line: the
// recording's lines stand before the unfinished line, which goes on whole,
// and the live text that goes on beside the recording is not taken for its
// text. (The library gives the recording's text after the live line.)
TEST_F(RecordingWindowTest, ARecordingQueuedMidLineLeavesTheLiveLineWhole) {
    const struct {
        const char* name;
        const char* file;
        bool aborted;  // else it plays out
        const char* pane;
        const char* outcome;
    } cases[] = {
        {"decoded without text", "noiseonly.wav", false,
         "ZCZC EA11\nDecoding File noiseonly.wav\nNo text found in noiseonly.wav near 1000 Hz (Left)\nVISIBILITY\n",
         "Decoded noiseonly.wav: no text found near 1000 Hz (Left)"},
        {"not a sound file", "notsound.wav", false,
         "ZCZC EA11\nRefused File notsound.wav: not a sound file\nVISIBILITY\n",
         "Refused notsound.wav: not a sound file"},
        {"aborted", "noiseonly.wav", true, "ZCZC EA11\nDecoding File noiseonly.wav\nVISIBILITY\n",
         "Aborted noiseonly.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window1& w = openWindow(1);
        settings().prefsDisplayDecodingFileText = true;
        settings().prefsCenterFreq = 1000;
        const QString file = path(QString::fromLatin1(c.file));
        if (file.startsWith(path(QStringLiteral("notsound")))) {
            QFile text(file);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write(QByteArray(2000, 'x'));
        } else {
            oneSecond(QString::fromLatin1(c.file));
        }
        const auto live = [&](const std::string& text) {
            testlib_QueueText(0, text.data(), std::int64_t(text.size()));
            tick(w);
        };
        live("ZCZC EA11\nVIS");
        queue().append({file});
        tick(w);  // checked and handed over, or refused
        setPlayback(0, 48000, 100);
        live("IB");
        if (c.aborted) {
            EXPECT_TRUE(w.FileAbortDecodingFile_Action());
        }
        setPlayback(0, 48000, 48000);
        live("ILI");  // the part plays out after this tick's text
        live("TY\n");
        EXPECT_EQ(paneText(0).toStdString(), c.pane);
        EXPECT_EQ(w.statusBar()->currentMessage().toStdString(), c.outcome);
    }
}

TEST_F(RecordingWindowTest, AbortStopsThePlayingPartAndResetsTheQueue) {
    const struct {
        const char* name;
        bool longFile;      // a recording of two parts is under way
        bool handedOver;    // a part is with the library
        bool allFiles;
        std::string abortCall;
        int queueLeft;  // files queued after the abort
    } cases[] = {
        {"FileWhileAPartPlays", false, true, false, "AbortSitorBRecordingDecode(0)", 1},
        {"FileInTheMiddleOfALongRecording", true, true, false, "AbortSitorBRecordingDecode(0)", 1},
        {"AllFiles", true, true, true, "AbortSitorBRecordingDecode(0)", 0},
        {"FileWhenIdleGoesToTheSelectedPane", false, false, false, "AbortSitorBRecordingDecode(1)", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window1& w = openWindow(2);
        queue().append({c.longFile ? ninetyMinutes(QStringLiteral("long.wav")) : oneSecond(QStringLiteral("a.wav")),
                        oneSecond(QStringLiteral("next.wav"))});
        if (c.handedOver) {
            tick(w);  // decoder 0 takes the first part
            setPlayback(0, 100, 50);
            tick(w);
            ASSERT_EQ(queue().state(), State::Playing);
        }
        selectPage(1);
        testlib_Reset();
        EXPECT_TRUE(c.allFiles ? w.FileAbortDecodingAllFiles_Action() : w.FileAbortDecodingFile_Action());
        EXPECT_EQ(testlibCalls(), std::vector<std::string>{c.abortCall});
        EXPECT_EQ(queue().state(), State::Idle);
        EXPECT_EQ(queue().position(), 0);
        ASSERT_EQ(queue().files().size(), c.queueLeft);
        if (c.queueLeft == 1) {
            EXPECT_TRUE(queue().files().first().endsWith(QStringLiteral("next.wav")));
        }
    }
}

// The library may already hold the part while the window has not yet heard
// that the hand-over ended: the abort still reaches the part's own decoder.
TEST_F(RecordingWindowTest, AbortRightAfterTheHandOverStopsThePartOnItsOwnDecoder) {
    Window1& w = openWindow(2);
    queue().append({oneSecond(QStringLiteral("a.wav")), oneSecond(QStringLiteral("next.wav"))});
    testlib_Reset();
    w.receiver().Timer1_Action();  // decoder 0 takes the part; its end is not delivered to the window
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (callsNamed("DecodeSitorBAudio").empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(callsNamed("DecodeSitorBAudio").size(), 1u);
    ASSERT_EQ(queue().state(), State::Preparing);

    selectPage(1);
    testlib_Reset();
    EXPECT_TRUE(w.FileAbortDecodingFile_Action());
    EXPECT_EQ(testlibCalls(), std::vector<std::string>{"AbortSitorBRecordingDecode(0)"});
    EXPECT_EQ(queue().state(), State::Idle);
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Aborted a.wav"));
}

// A quit while a long part is still being read must not hand it to the
// library after the library has stopped (which would start it again).
TEST_F(RecordingWindowTest, AQuitWhileAPartIsReadHandsNothingToTheStoppedLibrary) {
    Window1& w = openWindow(1);
    queue().append({ninetyMinutes(QStringLiteral("long.wav"))});
    App& app = testApp();
    app.SetSignalLibrary(&library);
    app.SetWindows({{}, {}, [&w](SettingsStore&, const ColourPicker&) { return &w; }});
    app.OpenMainWindow();
    testlib_Reset();

    w.receiver().Timer1_Action();  // the loader starts reading the first hour
    EXPECT_FALSE(app.Event_CancelClose());
    waitForHandOver(w);
    app.SetWindows({});
    app.SetSignalLibrary(nullptr);

    const std::vector<std::string> calls = testlibCalls();
    const auto quit = std::find(calls.begin(), calls.end(), "QuitSitorBStuff()");
    ASSERT_NE(quit, calls.end());
    EXPECT_EQ(std::count_if(quit, calls.end(), [](const std::string& c) { return c.rfind("DecodeSitorBAudio(", 0) == 0; }),
              0);
    EXPECT_EQ(queue().state(), State::Idle);
}

TEST_F(RecordingWindowTest, OnTheSetupPageTheCommandsDoNothingButAskForAPane) {
    Window1& w = openWindow(1);
    queue().append({oneSecond(QStringLiteral("a.wav"))});
    tick(w);
    selectPage(1);
    testlib_Reset();
    EXPECT_TRUE(w.FileAbortDecodingFile_Action());
    EXPECT_TRUE(w.FileAbortDecodingAllFiles_Action());
    EXPECT_TRUE(testlibCalls().empty());
    EXPECT_EQ(queue().state(), State::HandedOver);

    QString shown;
    whenDialogShows<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    queue().append({path(QStringLiteral("queued.wav"))});
    EXPECT_TRUE(w.FileDecodeAudioFile_Action());
    EXPECT_EQ(shown, QStringLiteral("Please select a decoder pane"));
    EXPECT_EQ(queue().files(), QStringList{path(QStringLiteral("queued.wav"))});
}

TEST_F(RecordingWindowTest, DecodeAudioFileQueuesTheChosenFilesAfterThoseWaiting) {
    Window1& w = openWindow(2);
    settings().wavType = {QStringLiteral("WAV File (*.wav)")};
    const QString first = oneSecond(QStringLiteral("b.wav"));
    const QString second = oneSecond(QStringLiteral("a.wav"));
    const QString waiting = path(QStringLiteral("waiting.wav"));
    queue().append({oneSecond(QStringLiteral("playing.wav")), waiting});
    selectPage(1);
    // A part is under way: the ticks while the dialog is open, however long
    // it takes to show, start nothing more.
    tick(w);
    ASSERT_EQ(queue().state(), State::HandedOver);

    whenDialogShows<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select audio WAVE file(s)"));
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(dialog.nameFilters(),
                  (QStringList{QStringLiteral("Sound Files (*.wav *.flac *.rf64)"), QStringLiteral("WAV File (*.wav)"),
                               QStringLiteral("FLAC File (*.flac)"), QStringLiteral("All Files (*)")}));
        EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Sound Files (*.wav *.flac *.rf64)"));
        dialog.setDirectory(dir.path());
        dialog.selectFile(QStringLiteral("\"b.wav\" \"a.wav\""));
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_TRUE(w.FileDecodeAudioFile_Action());
    EXPECT_EQ(queue().files(), (QStringList{waiting, first, second}));

    whenDialogShows<QFileDialog>([](QFileDialog& dialog) { static_cast<QDialog&>(dialog).reject(); });
    EXPECT_TRUE(w.FileDecodeAudioFile_Action());
    EXPECT_EQ(queue().files().size(), 3);
    EXPECT_EQ(queue().state(), State::HandedOver) << "nothing more starts before the part has played out";
}

}  // namespace
