/*
 * Checks how the window's tuning controls and the AFC step drive the decoding library, and what
 * the spectrum and demodulator canvases paint. Control changes store the setting and send one
 * SetSitorBCenterFrequency call with invert, unshift, re-lock wait, re-lock noise and frequency,
 * in that order. The frequency sent is the centre plus 30, held between 430 and 4030. DoAFC
 * fetches a decoder's tone data once, smooths its peak offset, and sends that offset with
 * SetSitorBAGCOffset; the spectrum canvas paints from that same fetch. Timer1_Action runs this for
 * each decoder in turn.
 */
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "ui/Canvas.h"
#include "ui/DecodeTextArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <array>

namespace {

// Exact colours that painted pixels are compared against.
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kMagenta = qRgb(255, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// Builds 250 zeroed tone bins, sets the given bins (0–249) to their magnitudes, and hands them to
// the test library as the tone data for one decoder.
void setTones(int decoder, std::initializer_list<std::pair<int, std::uint32_t>> peaks) {
    std::array<std::uint32_t, 250> bins{};
    for (const auto& [bin, magnitude] : peaks)
        bins[std::size_t(bin)] = magnitude;
    testlib_SetToneData(decoder, bins.data(), std::int64_t(bins.size()));
}

// RGB32 makes each pixel opaque, so pixel() can be compared directly with the qRgb constants.
QImage paintedBy(QWidget* canvas) {
    return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class Window1TuningTest : public WindowFixture {};

// The keystrokes give the prefixes 2, 21, 215 and 2150. The first three lie below 400 and are sent
// as 430; 2150 is sent as 2180.
TEST_F(Window1TuningTest, TypingTheCentreSendsTheTuningAtEveryKeystroke) {
    Window1& w = openWindow(1);
    const SetupPage::Controls& setup = w.setupPage().controls();
    setup.TextFieldCenterFrequency->clear();
    const std::int64_t mark = testlib_CallCount();
    QTest::keyClicks(setup.TextFieldCenterFrequency, QStringLiteral("2150"));
    EXPECT_EQ(callsSince(mark), (Calls{"SetSitorBCenterFrequency(0, 0, 30, 8, 430)",
                                      "SetSitorBCenterFrequency(0, 0, 30, 8, 430)",
                                      "SetSitorBCenterFrequency(0, 0, 30, 8, 430)",
                                      "SetSitorBCenterFrequency(0, 0, 30, 8, 2180)"}));
    EXPECT_EQ(settings().prefsCenterFreq, 2150);

    // 5000 is sent as 4030, and text that is not a number stores 0 and is sent as 430.
    setup.TextFieldCenterFrequency->setText(QStringLiteral("5000"));
    EXPECT_EQ(settings().prefsCenterFreq, 5000);  // the setting itself is not limited
    EXPECT_EQ(callsOf("SetSitorBCenterFrequency").back(), "SetSitorBCenterFrequency(0, 0, 30, 8, 4030)");
    setup.TextFieldCenterFrequency->setText(QStringLiteral("abc"));
    EXPECT_EQ(settings().prefsCenterFreq, 0);
    EXPECT_EQ(callsOf("SetSitorBCenterFrequency").back(), "SetSitorBCenterFrequency(0, 0, 30, 8, 430)");
}

// After the centre is set to 1000, each change sends exactly one call that repeats all five
// current values. The "45.9 s" text stores 45, and row 12 of the noise popup sends 12.
TEST_F(Window1TuningTest, EachTuningControlStoresItsValueAndSendsAllFive) {
    Window1& w = openWindow(1);
    const SetupPage::Controls& setup = w.setupPage().controls();
    setup.TextFieldCenterFrequency->setText(QStringLiteral("1000"));
    const struct {
        const char* name;
        std::function<void()> change;
        const char* sent;
    } cases[] = {
        {"invert", [&] { setup.CheckBoxInvert->setChecked(true); }, "SetSitorBCenterFrequency(1, 0, 30, 8, 1030)"},
        {"unshift", [&] { setup.CheckBoxUnshiftOnSpace->setChecked(true); },
         "SetSitorBCenterFrequency(1, 1, 30, 8, 1030)"},
        {"re-lock wait", [&] { setup.TextFieldRelockWaitTime->setText(QStringLiteral("45.9 s")); },
         "SetSitorBCenterFrequency(1, 1, 45, 8, 1030)"},
        {"re-lock noise", [&] { setup.PopupMenuRequiredMinErrorForSecs->setCurrentIndex(12); },
         "SetSitorBCenterFrequency(1, 1, 45, 12, 1030)"},
        {"invert off", [&] { setup.CheckBoxInvert->setChecked(false); },
         "SetSitorBCenterFrequency(0, 1, 45, 12, 1030)"},
    };
    for (const auto& c : cases) {
        const std::int64_t mark = testlib_CallCount();
        c.change();
        EXPECT_EQ(callsSince(mark), Calls{c.sent}) << c.name;
    }
    EXPECT_TRUE(settings().prefsUnshiftOnSpace);
    EXPECT_EQ(settings().prefsMaxSecsSinceMinError, 45);
    EXPECT_EQ(settings().prefsRequiredMinErrorForSecs, 12);

    // Turning AFC on sends no call of its own.
    const std::int64_t mark = testlib_CallCount();
    setup.CheckBoxAFC->setChecked(true);
    EXPECT_TRUE(settings().prefsUseAFC);
    EXPECT_EQ(callsSince(mark), Calls{});  // the next tick picks it up
}

// With the default centre sent as 2030, bins 193 and 210 lie two bins above the marker bins, 191
// and 208. On the first tick that smooths from 0 to 0.16, and 1.6 Hz is sent. Decoder 0 is left
// untouched.
TEST_F(Window1TuningTest, AfcSendsTheSmoothedOffsetThenTheTuningEveryTick) {
    settings().prefsUseAFC = true;
    Window1& w = openWindow(2);
    setTones(1, {{193, 900}, {210, 700}});

    std::int64_t mark = testlib_CallCount();
    w.receiver().DoAFC(1);
    EXPECT_EQ(callsSince(mark), (Calls{"GetSitorBToneData(1)", "SetSitorBAGCOffset(1, 1.6)",
                                      "SetSitorBCenterFrequency(0, 0, 30, 8, 2030)"}));
    EXPECT_NEAR(w.receiver().channel(1).Afc().peakXFiltered, 0.16, 1e-12);
    EXPECT_NEAR(w.receiver().channel(1).Afc().afcOffset, 1.6, 1e-12);
    EXPECT_EQ(w.receiver().channel(0).Afc().peakXFiltered, 0.0);

    // Off: 0 Hz is sent while the smoothing goes on.
    w.setupPage().controls().CheckBoxAFC->setChecked(false);
    mark = testlib_CallCount();
    w.receiver().DoAFC(1);
    EXPECT_EQ(callsOf("SetSitorBAGCOffset", mark), Calls{"SetSitorBAGCOffset(1, 0)"});
    EXPECT_NEAR(w.receiver().channel(1).Afc().peakXFiltered, 0.16 * 0.92 + 0.16, 1e-12);
    EXPECT_EQ(w.receiver().channel(1).Afc().afcOffset, 0.0);
}

// A centre below 400 Hz is tuned at 400 Hz: the AFC searches and the
// spectrum marks the tones there too, while the setting stays as typed.
TEST_F(Window1TuningTest, AfcAndMarkersFollowTheCentreTheLibraryIsTunedTo) {
    // The centre of 300 stays stored, but it is sent as 430, the same as 400.
    settings().prefsUseAFC = true;
    Window1& w = openWindow(1);
    w.setupPage().controls().TextFieldCenterFrequency->setText(QStringLiteral("300"));
    EXPECT_EQ(settings().prefsCenterFreq, 300);
    EXPECT_EQ(callsOf("SetSitorBCenterFrequency").back(), "SetSitorBCenterFrequency(0, 0, 30, 8, 430)");

    setTones(0, {{33, 900}, {50, 700}});  // two bins above the tones of 400 Hz, at bins 31 and 48
    w.receiver().DoAFC(0);
    EXPECT_NEAR(w.receiver().channel(0).Afc().peakXFiltered, 0.16, 1e-12);
    EXPECT_NEAR(w.receiver().channel(0).Afc().afcOffset, 1.6, 1e-12);

    // The spectrum markers sit at the bins for the 400 Hz centre.
    const QImage image = paintedBy(w.tab(0).controls().CanvasSpectrum);
    EXPECT_EQ(image.pixel(31, 30), kMagenta);  // mark marker of 400 Hz
    EXPECT_EQ(image.pixel(48, 30), kMagenta);  // space marker of 400 Hz
    EXPECT_EQ(image.pixel(21, 30), kBlack);    // where 300 Hz would put it
}

// Above about 2,570 Hz both tones lie beyond the tone data: every tick sends
// 0 Hz, not the offset of whatever the top bins hold.
TEST_F(Window1TuningTest, AfcSendsNoOffsetWhileTheTonesAreOffTheToneData) {
    // The top bins hold the strongest tones, yet no offset is taken from them and the filter stays
    // at 0 for all eight ticks at each centre.
    settings().prefsUseAFC = true;
    Window1& w = openWindow(1);
    for (const char* centre : {"3000", "4000", "5000"}) {
        w.setupPage().controls().TextFieldCenterFrequency->setText(QString::fromLatin1(centre));
        setTones(0, {{249, 900}, {248, 700}, {120, 90}});
        const std::int64_t mark = testlib_CallCount();
        for (int tick = 0; tick < 8; ++tick)
            w.receiver().DoAFC(0);
        EXPECT_EQ(callsOf("SetSitorBAGCOffset", mark), Calls(8, "SetSitorBAGCOffset(0, 0)")) << centre;
        EXPECT_EQ(w.receiver().channel(0).Afc().peakXFiltered, 0.0) << centre;
    }
}

// Each decoder's input volume is read before its AFC offset is sent, decoder 0 before decoder 1.
// With AFC off by default, each offset is 0.
TEST_F(Window1TuningTest, ATickRunsAfcForEveryDecoderAfterItsUpdate) {
    Window1& w = openWindow(2);
    const std::int64_t mark = testlib_CallCount();
    w.receiver().Timer1_Action();
    Calls order;
    for (const std::string& call : callsSince(mark))
        if (call.rfind("GetAcarsInputVolume", 0) == 0 || call.rfind("SetSitorBAGCOffset", 0) == 0)
            order.push_back(call);
    EXPECT_EQ(order, (Calls{"GetAcarsInputVolume(0)", "SetSitorBAGCOffset(0, 0)", "GetAcarsInputVolume(1)",
                            "SetSitorBAGCOffset(1, 0)"}));
}

// One tick followed by repainting both spectra fetches the tone data exactly once per decoder; the
// painting adds no fetch.
TEST_F(Window1TuningTest, ATickAndItsRepaintFetchTheTonesOnce) {
    Window1& w = openWindow(2);
    const std::int64_t mark = testlib_CallCount();
    w.receiver().Timer1_Action();
    paintedBy(w.tab(0).controls().CanvasSpectrum);
    paintedBy(w.tab(1).controls().CanvasSpectrum);
    EXPECT_EQ(callsOf("GetSitorBToneData", mark), (Calls{"GetSitorBToneData(0)", "GetSitorBToneData(1)"}));
}

TEST_F(Window1TuningTest, SpectrumShowsTheLibraryTonesAndMarkersMovedByTheAfcOffset) {
    settings().prefsUseAFC = true;
    Window1& w = openWindow(1);
    // Both tones three bins high for sixteen ticks, then the tones to paint:
    // the offset smooths to 20.3 Hz, which moves the markers two bins up.
    setTones(0, {{194, 900}, {211, 900}});
    // Sixteen ticks at three bins high bring the smoothed offset to about 20.3 Hz, between the 20
    // and 30 the assertions allow.
    for (int tick = 0; tick < 16; ++tick)
        w.receiver().DoAFC(0);
    setTones(0, {{100, 480}, {101, 8}});
    w.receiver().DoAFC(0);  // the tick's one fetch of the tones
    ASSERT_GE(w.receiver().channel(0).Afc().afcOffset, 20.0);
    ASSERT_LT(w.receiver().channel(0).Afc().afcOffset, 30.0);
    const std::int64_t mark = testlib_CallCount();
    const QImage image = paintedBy(w.tab(0).controls().CanvasSpectrum);
    // The repaint makes no library call at all.
    EXPECT_EQ(callsSince(mark), Calls{}) << "the display paints the tones the AFC fetched";
    ASSERT_EQ(image.size(), QSize(250, 60));
    // Bin 100, at magnitude 480, paints green at mid-height. Bin 101, at magnitude 8, reaches only
    // the bottom row.
    EXPECT_EQ(image.pixel(100, 30), kGreen);
    EXPECT_EQ(image.pixel(101, 59), kGreen);
    EXPECT_EQ(image.pixel(101, 58), kBlack);
    EXPECT_EQ(image.pixel(193, 30), kMagenta);  // mark 191 + 2
    EXPECT_EQ(image.pixel(210, 30), kMagenta);  // space 208 + 2
    EXPECT_EQ(image.pixel(12, 55), kMagenta);   // first tick
    EXPECT_EQ(image.pixel(191, 30), kBlack);
}

TEST_F(Window1TuningTest, DemodulatorDisplayShowsTheDisplayBufferWhileTheGraphIsOn) {
    Window1& w = openWindow(1);
    // Filling the first 1000 bytes of the display buffer with 255 paints the canvas green from
    // corner to corner.
    std::fill_n(testlib_DisplayBuffer(0), 1000, std::uint8_t(255));
    const QImage full = paintedBy(w.tab(0).controls().CanvasDemod);
    EXPECT_EQ(full.pixel(0, 0), kGreen);
    EXPECT_EQ(full.pixel(full.width() - 1, full.height() - 1), kGreen);

    // With the graph off, painting into a white image leaves it white.
    w.tab(0).controls().CheckBoxGraph->setChecked(false);
    QImage untouched(850, 39, QImage::Format_RGB32);
    untouched.fill(Qt::white);
    QPainter painter(&untouched);
    w.tab(0).CanvasDemod_Paint(painter);
    painter.end();
    EXPECT_EQ(untouched.pixel(10, 10), qRgb(255, 255, 255));
}

// Pane 1 starts with its graph stored as off. Hiding the graph moves the text area's top up by 46,
// from 138 to 92, and grows its height by 46, so its bottom stays at 476.
TEST_F(Window1TuningTest, GraphBoxGivesTheDisplayRoomToTheTextAndBack) {
    settings().prefsGraphing[1] = 0;
    Window1& w = openWindow(2);
    const QRect shown(20, 138, 850, 338);
    const QRect hidden(20, 92, 850, 384);

    // At start each pane already has the layout of its box.
    EXPECT_EQ(w.ControlFrame(w.tab(0).controls().TextAreaDecode), shown);
    EXPECT_FALSE(w.tab(0).controls().CanvasDemod->isHidden());
    EXPECT_EQ(w.ControlFrame(w.tab(1).controls().TextAreaDecode), hidden);
    EXPECT_TRUE(w.tab(1).controls().CanvasDemod->isHidden());

    w.tab(0).controls().CheckBoxGraph->setChecked(false);
    EXPECT_EQ(settings().prefsGraphing[0], 0);
    EXPECT_EQ(w.ControlFrame(w.tab(0).controls().TextAreaDecode), hidden);
    EXPECT_TRUE(w.tab(0).controls().CanvasDemod->isHidden());
    // Running the box action again while unchecked does not move the text area a second time.
    w.tab(0).CheckBoxGraph_Action();  // unchecked twice: moved once
    EXPECT_EQ(w.ControlFrame(w.tab(0).controls().TextAreaDecode), hidden);

    // Checking the box again stores 1, restores the shorter frame and shows the canvas.
    w.tab(0).controls().CheckBoxGraph->setChecked(true);
    EXPECT_EQ(settings().prefsGraphing[0], 1);
    EXPECT_EQ(w.ControlFrame(w.tab(0).controls().TextAreaDecode), shown);
    EXPECT_FALSE(w.tab(0).controls().CanvasDemod->isHidden());
}

}  // namespace
