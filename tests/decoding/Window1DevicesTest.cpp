#include "WindowCalls.h"
#include "WindowFixture.h"

#include "ui/DecodeTextArea.h"

#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

namespace {

QStringList rowsOf(const QComboBox* menu) {
    QStringList rows;
    for (int i = 0; i < menu->count(); ++i)
        rows.append(menu->itemText(i));
    return rows;
}

// A row chosen as the user does: the menu raises activated for every choice,
// the row already selected included.
void choose(QComboBox* menu, int row) {
    menu->setCurrentIndex(row);
    emit menu->activated(row);
}

// Only the input switching calls; they must come in exactly this order.
Calls inputCalls(std::int64_t first) {
    Calls kept;
    for (const std::string& call : callsSince(first))
        if (call.rfind("StopSitorBSoundInput(", 0) == 0 || call.rfind("StartSitorBSoundInput(", 0) == 0)
            kept.push_back(call);
    return kept;
}

class Window1DevicesTest : public WindowFixture {
protected:
    void addDevices(std::initializer_list<std::pair<const char*, int>> namesAndInputs) {
        for (const auto& [name, inputs] : namesAndInputs)
            testlib_AddDevice(name, std::uint32_t(inputs), inputs == 0 ? 2u : 0u, 0);
    }
};

TEST_F(Window1DevicesTest, MenusListInputDevicesByNameAndChoosingOneStartsItsLibraryNumber) {
    addDevices({{"Zeta", 2}, {"Speakers", 0}, {"Alpha", 1}});
    Window1& w = openWindow(2);
    for (int d = 0; d < 2; ++d) {
        EXPECT_EQ(rowsOf(w.tab(d).controls().SoundInputPopupMenu), (QStringList{"Alpha", "Zeta", "Not Used"}));
        EXPECT_EQ(w.tab(d).controls().SoundInputPopupMenu->currentIndex(), 2);  // nothing saved yet
    }
    const SoundDeviceList& listed = w.receiver().soundDeviceList();
    EXPECT_EQ(listed.soundDevices.size(), 3u);
    EXPECT_EQ(listed.soundInputDeviceIDs, (std::vector<std::int64_t>{2, 0}));  // Alpha, Zeta
    EXPECT_EQ(listed.soundInputDevSorted, (std::vector<std::int64_t>{1, 0}));
    EXPECT_EQ(inputCalls(0), Calls{});

    const struct {
        int decoder;
        int row;
        Calls calls;
        const char* saved;
    } choices[] = {
        {0, 0, {"StopSitorBSoundInput(0)", "StartSitorBSoundInput(1, 0, 0)"}, "Alpha"},
        {0, 1, {"StopSitorBSoundInput(0)", "StartSitorBSoundInput(0, 0, 0)"}, "Zeta"},
        // the same row again: a stopped input is started afresh
        {0, 1, {"StopSitorBSoundInput(0)", "StartSitorBSoundInput(0, 0, 0)"}, "Zeta"},
        {1, 1, {"StopSitorBSoundInput(1)", "StartSitorBSoundInput(0, 1, 0)"}, "Zeta"},
        {0, 2, {"StopSitorBSoundInput(0)"}, "Not Used"},
    };
    for (const auto& c : choices) {
        const std::int64_t mark = testlib_CallCount();
        choose(w.tab(c.decoder).controls().SoundInputPopupMenu, c.row);
        EXPECT_EQ(inputCalls(mark), c.calls) << c.saved;
        EXPECT_EQ(settings().defaultSoundInputDevice[c.decoder], QString::fromLatin1(c.saved));
    }
}

TEST_F(Window1DevicesTest, ChannelChangeRestartsTheInputOnTheNewChannel) {
    addDevices({{"Zeta", 2}, {"Alpha", 1}});
    settings().defaultSoundInputDevice[0] = QStringLiteral("Zeta");
    Window1& w = openWindow(1);

    std::int64_t mark = testlib_CallCount();
    w.tab(0).controls().PopupMenuChannel->setCurrentIndex(1);
    EXPECT_EQ(settings().prefsSoundChannel[0], 1);
    EXPECT_EQ(inputCalls(mark), (Calls{"StopSitorBSoundInput(0)", "StartSitorBSoundInput(0, 0, 1)"}));

    // Under "Not Used" the channel is stored and nothing starts.
    choose(w.tab(0).controls().SoundInputPopupMenu, 2);
    mark = testlib_CallCount();
    w.tab(0).controls().PopupMenuChannel->setCurrentIndex(0);
    EXPECT_EQ(settings().prefsSoundChannel[0], 0);
    EXPECT_EQ(inputCalls(mark), Calls{"StopSitorBSoundInput(0)"});
}

TEST_F(Window1DevicesTest, SavedDeviceAndChannelAreRestoredAtStart) {
    addDevices({{"USB Codec", 1}, {"Built-in", 2}, {"Speakers", 0}, {"USB Codec", 2}});
    const struct {
        const char* saved;
        std::int64_t channel;
        int row;
        int channelRow;
        Calls calls;
    } cases[] = {
        {"Built-in", 1, 0, 1, {"StopSitorBSoundInput(0)", "StartSitorBSoundInput(1, 0, 1)"}},
        // present twice: the later row in name order, the third input device
        {"USB Codec", 0, 2, 0, {"StopSitorBSoundInput(0)", "StartSitorBSoundInput(2, 0, 0)"}},
        // a damaged settings file: shown and started as "Left"
        {"Built-in", 7, 0, 0, {"StopSitorBSoundInput(0)", "StartSitorBSoundInput(1, 0, 0)"}},
        // missing, never chosen, or a device without inputs: "Not Used", channel menu at its design row
        {"Unplugged", 1, 3, 0, {}},
        {"", 1, 3, 0, {}},
        {"Not Used", 1, 3, 0, {}},
        {"Speakers", 1, 3, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        const std::int64_t mark = testlib_CallCount();
        settings().defaultSoundInputDevice[0] = QString::fromLatin1(c.saved);
        settings().prefsSoundChannel[0] = c.channel;
        Window1& w = openWindow(1);
        EXPECT_EQ(w.tab(0).controls().SoundInputPopupMenu->currentIndex(), c.row);
        EXPECT_EQ(w.tab(0).controls().PopupMenuChannel->currentIndex(), c.channelRow);
        EXPECT_EQ(inputCalls(mark), c.calls);
        // A device missing at this start is still the one looked for at the next.
        EXPECT_EQ(settings().defaultSoundInputDevice[0], QString::fromLatin1(c.saved));
        window.reset();
    }
}

TEST_F(Window1DevicesTest, NoDevicesLeavesOnlyNotUsed) {
    Window1& w = openWindow(2);
    for (int d = 0; d < 2; ++d) {
        EXPECT_EQ(rowsOf(w.tab(d).controls().SoundInputPopupMenu), QStringList{"Not Used"});
        EXPECT_EQ(w.tab(d).controls().SoundInputPopupMenu->currentIndex(), 0);
    }
    EXPECT_EQ(inputCalls(0), Calls{});
    EXPECT_EQ(callsOf("GetSoundDeviceInfo"), Calls{});
}

TEST_F(Window1DevicesTest, EachPaneSendsItsGainToItsOwnDecoder) {
    addDevices({{"Zeta", 2}, {"Alpha", 1}});
    settings().defaultSoundInputDevice[1] = QStringLiteral("Zeta");
    Window1& w = openWindow(2);
    const struct {
        int decoder;
        int value;
        const char* sent;
    } cases[] = {{1, 37, "SetInputGain(1, 0.37)"}, {0, 0, "SetInputGain(0, 0)"}, {1, 100, "SetInputGain(1, 1)"}};
    for (const auto& c : cases) {
        const std::int64_t mark = testlib_CallCount();
        w.tab(c.decoder).controls().InputGainSlider->setValue(c.value);
        EXPECT_EQ(callsSince(mark), Calls{c.sent});
        EXPECT_EQ(settings().prefsInputGain[c.decoder], c.value);
    }
}

TEST_F(Window1DevicesTest, WheelMovesTheGainOnceWithinItsRange) {
    Window1& w = openWindow(1);
    QSlider* slider = w.tab(0).controls().InputGainSlider;
    const struct {
        int start;
        int angle;  // Qt's wheel angle: 120 per notch, positive away from the user
        bool invert;
        int result;
    } cases[] = {{50, -360, false, 53}, {50, -360, true, 47}, {50, 240, false, 48},
                 {99, -600, false, 100}, {2, -600, true, 0}};
    for (const auto& c : cases) {
        settings().prefsInvertScrollWheelPolarity = c.invert;
        slider->setValue(c.start);
        QWheelEvent wheel(QPointF(5, 5), slider->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, c.angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(slider, &wheel);
        EXPECT_EQ(slider->value(), c.result) << c.start << " " << c.angle << " " << c.invert;
        EXPECT_EQ(settings().prefsInputGain[0], c.result);
    }
}

// Sends a wheel event of this angle (120 per notch, positive away from the user) to the slider.
void turnWheel(QSlider* slider, int angle) {
    QWheelEvent wheel(QPointF(5, 5), slider->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(slider, &wheel);
}

TEST_F(Window1DevicesTest, WheelStepsShortOfANotchAddUpToWholeSteps) {
    Window1& w = openWindow(1);
    QSlider* slider = w.tab(0).controls().InputGainSlider;
    // Each sequence adds up to whole notches, so no remainder carries into the next case.
    const struct {
        std::vector<int> angles;
        int result;
    } cases[] = {
        {{-40, -40, -40}, 51},       {{-60, -60}, 51},       {{-200, -40}, 52},
        {{30, 30, 30, 30}, 49},      {{-60, 60}, 50},        {{-90, 90, -90, -30}, 51},
        {{-15, -15, -15, -15, -15, -15, -15, -15, -120}, 52},
    };
    for (const auto& c : cases) {
        slider->setValue(50);
        for (const int angle : c.angles)
            turnWheel(slider, angle);
        EXPECT_EQ(slider->value(), c.result) << ::testing::PrintToString(c.angles);
        EXPECT_EQ(settings().prefsInputGain[0], c.result);
    }
}

TEST_F(Window1DevicesTest, LockedGainIgnoresTheWheel) {
    settings().prefsInputGain[0] = 100;
    settings().prefsLockControls = true;
    Window1& w = openWindow(1);
    QSlider* slider = w.tab(0).controls().InputGainSlider;
    ASSERT_FALSE(slider->isEnabled());
    const std::int64_t mark = testlib_CallCount();
    for (int notch = 0; notch < 10; ++notch)
        turnWheel(slider, 120);
    turnWheel(slider, 60);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(settings().prefsInputGain[0], 100);
    EXPECT_EQ(callsSince(mark), Calls{});

    // Unlocked, the wheel moves it again, with nothing left over from the locked turns.
    w.EditLockControls_Action();
    ASSERT_TRUE(slider->isEnabled());
    turnWheel(slider, 60);
    EXPECT_EQ(slider->value(), 100);
    turnWheel(slider, 60);
    EXPECT_EQ(slider->value(), 99);
    EXPECT_EQ(settings().prefsInputGain[0], 99);
}

TEST_F(Window1DevicesTest, TooltipsNameTheControlUnlessSwitchedOff) {
    Window1& w = openWindow(1);
    const struct {
        void (DecoderTab::*enter)();
        void (DecoderTab::*exit)();
        const char* text;
    } cases[] = {
        {&DecoderTab::InputGainSlider_MouseEnter, &DecoderTab::InputGainSlider_MouseExit, "Input audio gain"},
        {&DecoderTab::SoundInputPopupMenu_MouseEnter, &DecoderTab::SoundInputPopupMenu_MouseExit, "Audio input device"},
        {&DecoderTab::VolumeProgressBar_MouseEnter, &DecoderTab::VolumeProgressBar_MouseExit, "Input audio level"},
    };
    settings().prefsHideTooltips = true;
    for (const auto& c : cases) {
        (w.tab(0).*c.enter)();
        EXPECT_FALSE(QToolTip::isVisible()) << c.text;
    }
    settings().prefsHideTooltips = false;
    for (const auto& c : cases) {
        (w.tab(0).*c.enter)();
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QString::fromLatin1(c.text));
        (w.tab(0).*c.exit)();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); })) << c.text;
    }
}

}  // namespace

// Trouble with an input is told once, in the pane whose input it is, from
// the state the library reports for that decoder: two devices of one name
// are not confused, and a start that fails says so at once; the library
// tries it again, and the pane follows it as a stopped input.
TEST_F(Window1DevicesTest, InputTroubleIsToldOnceInThePaneWhoseInputItIs) {
    addDevices({{"USB Audio", 2}, {"USB Audio", 2}, {"Broken", 1}});
    testlib_SetStartResult(2, -1);  // "Broken", input device 2, does not start
    const char* saved[] = {"USB Audio", "USB Audio", "Broken"};
    for (int d = 0; d < 3; ++d)
        settings().defaultSoundInputDevice[d] = QString::fromLatin1(saved[d]);
    Window1& w = openWindow(3);
    choose(w.tab(0).controls().SoundInputPopupMenu, 1);  // rows: Broken, USB Audio, USB Audio; pane 1 keeps the other one
    const auto pane = [&w](int d) { return w.tab(d).controls().TextAreaDecode->toPlainText(); };
    EXPECT_EQ(pane(2), "Sound input \"Broken\" could not be started\n");
    const auto report = [&w](std::initializer_list<std::pair<int, InputState>> states) {
        for (const auto& [decoder, state] : states) {
            std::uint8_t block[32] = {};
            block[7] = std::uint8_t(state);  // the input state's byte
            testlib_SetStatus(decoder, 0, block, 0, 0);
        }
        w.receiver().Timer1_Action();
        w.receiver().Timer1_Action();  // nothing new: nothing more is shown
    };

    // A message in progress is not cut: the notices stand before its line,
    // which goes on whole after them.
    w.tab(0).controls().TextAreaDecode->setPlainText("ZCZC AB12 GALE WARN");
    report({{0, InputState::Running}, {1, InputState::Running}, {2, InputState::Stopped}});  // "Broken" is tried again
    report({{0, InputState::Silent}});
    EXPECT_EQ(pane(0), "Sound input \"USB Audio\" delivers no audio\nZCZC AB12 GALE WARN");
    EXPECT_EQ(pane(1), "");
    EXPECT_EQ(pane(2), "Sound input \"Broken\" could not be started\n");

    report({{0, InputState::Stopped}});
    report({{0, InputState::Silent}});  // opened again, no audio yet
    report({{0, InputState::Running}, {1, InputState::Stopped}, {2, InputState::Running}});
    const std::string more = "ING";
    testlib_QueueText(0, more.data(), std::int64_t(more.size()));
    w.receiver().Timer1_Action();
    EXPECT_EQ(pane(0), "Sound input \"USB Audio\" delivers no audio\nSound input \"USB Audio\" stopped\n"
                       "Sound input \"USB Audio\" delivers audio again\nZCZC AB12 GALE WARNING");
    EXPECT_EQ(pane(1), "Sound input \"USB Audio\" stopped\n");
    EXPECT_EQ(pane(2), "Sound input \"Broken\" could not be started\nSound input \"Broken\" delivers audio again\n");

    // Chosen again, the input starts afresh: its state is news only once it changes.
    choose(w.tab(1).controls().SoundInputPopupMenu, w.tab(1).controls().SoundInputPopupMenu->currentIndex());
    report({{1, InputState::Running}});
    EXPECT_EQ(pane(1), "Sound input \"USB Audio\" stopped\n");
}

// The library follows the sound server; every status block carries its
// device list counter and whether a server answers. A changed list is shown
// in every menu: a pane keeps the device it shows without a restart, and a
// pane that waited for its saved device starts it. While no server answers,
// a waiting pane says so once, and the others say once why their menus
// hold no sources of a server.
TEST_F(Window1DevicesTest, MenusFollowTheLibrarysDeviceList) {
    settings().defaultSoundInputDevice[0] = QStringLiteral("Receiver");
    settings().prefsSoundChannel[0] = 1;
    settings().defaultSoundInputDevice[1] = QStringLiteral("Not Used");
    Window1& w = openWindow(3);
    const auto pane = [&w](int d) { return w.tab(d).controls().TextAreaDecode->toPlainText(); };
    const auto libraryTells = [&w](std::uint16_t list, SoundServer server) {
        std::uint8_t block[32] = {};
        block[8] = std::uint8_t(list);  // the device list counter
        block[9] = std::uint8_t(list >> 8);
        block[10] = std::uint8_t(server);
        for (int d = 0; d < 3; ++d)
            testlib_SetStatus(d, 0, block, 0, 0);
        w.receiver().Timer1_Action();
        w.receiver().Timer1_Action();  // nothing new: nothing more happens
    };

    libraryTells(1, SoundServer::None);
    const QString menuWithoutServer = QStringLiteral(
        "No sound server (PulseAudio or PipeWire) answers: the Input menu lists only ALSA and JACK devices\n");
    EXPECT_EQ(pane(0), "Sound input \"Receiver\" waits: no sound server answers\n");
    EXPECT_EQ(pane(1), menuWithoutServer);
    EXPECT_EQ(pane(2), menuWithoutServer);
    EXPECT_EQ(rowsOf(w.tab(0).controls().SoundInputPopupMenu), QStringList{"Not Used"});

    // The server starts: its sources come, and the waiting pane starts its own on its saved channel.
    addDevices({{"Receiver", 2}, {"Speakers", 0}, {"Alpha", 1}});
    std::int64_t mark = testlib_CallCount();
    libraryTells(2, SoundServer::Answers);
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(rowsOf(w.tab(d).controls().SoundInputPopupMenu), (QStringList{"Alpha", "Receiver", "Not Used"}));
    EXPECT_EQ(w.tab(0).controls().SoundInputPopupMenu->currentIndex(), 1);
    EXPECT_EQ(w.tab(0).controls().PopupMenuChannel->currentIndex(), 1);
    EXPECT_EQ(w.tab(1).controls().SoundInputPopupMenu->currentIndex(), 2);
    EXPECT_EQ(inputCalls(mark), (Calls{"StopSitorBSoundInput(0)", "StartSitorBSoundInput(0, 0, 1)"}));
    EXPECT_EQ(callsOf("BuildSoundDeviceList", mark).size(), 1u);

    // A device plugged in later: the running pane keeps its row, nothing restarts.
    choose(w.tab(2).controls().SoundInputPopupMenu, 0);
    addDevices({{"Aardvark USB", 1}});
    mark = testlib_CallCount();
    libraryTells(3, SoundServer::Answers);
    EXPECT_EQ(rowsOf(w.tab(1).controls().SoundInputPopupMenu), (QStringList{"Aardvark USB", "Alpha", "Receiver", "Not Used"}));
    EXPECT_EQ(w.tab(0).controls().SoundInputPopupMenu->currentText(), "Receiver");
    EXPECT_EQ(w.tab(2).controls().SoundInputPopupMenu->currentText(), "Alpha");
    EXPECT_EQ(w.tab(1).controls().SoundInputPopupMenu->currentText(), "Not Used");
    EXPECT_EQ(inputCalls(mark), Calls{});

    // The same names listed in another order: the menus stay, but a row
    // chosen now starts the device its name has now.
    testlib_ClearDevices();
    addDevices({{"Aardvark USB", 1}, {"Alpha", 1}, {"Receiver", 2}, {"Speakers", 0}});
    mark = testlib_CallCount();
    libraryTells(4, SoundServer::Answers);
    EXPECT_EQ(rowsOf(w.tab(1).controls().SoundInputPopupMenu), (QStringList{"Aardvark USB", "Alpha", "Receiver", "Not Used"}));
    EXPECT_EQ(inputCalls(mark), Calls{});
    choose(w.tab(1).controls().SoundInputPopupMenu, 2);
    EXPECT_EQ(inputCalls(mark), (Calls{"StopSitorBSoundInput(1)", "StartSitorBSoundInput(2, 1, 0)"}));

    // The server gone again: panes whose inputs the library follows say nothing more here.
    libraryTells(5, SoundServer::None);
    EXPECT_EQ(pane(0), "Sound input \"Receiver\" waits: no sound server answers\n");
    EXPECT_EQ(pane(1), menuWithoutServer);
    EXPECT_EQ(pane(2), menuWithoutServer);
}
