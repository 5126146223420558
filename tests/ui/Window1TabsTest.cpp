#include "WindowFixture.h"

#include "ui/Canvas.h"
#include "ui/DecodeTextArea.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSlider>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Whether Lock Controls disables a pane control.
enum Lock : bool { Free = false, Locked = true };

// One control of the designed pane: where it stands and whether Lock Controls disables it.
struct PaneRow {
    const char* name;
    std::function<QWidget*(const Window1&, int)> member;
    std::function<std::size_t(const Window1&)> count;
    QRect frame;
    Lock lock;
};

template <typename Control>
PaneRow row(const char* name, Control* DecoderTab::Controls::*member, QRect frame, Lock lock) {
    return {name, [member](const Window1& w, int k) -> QWidget* { return w.tab(k).controls().*member; },
            [](const Window1& w) { return std::size_t(w.tabCount()); }, frame, lock};
}

const std::vector<PaneRow>& paneDesign() {
    static const std::vector<PaneRow> rows = {
        row("LabelSoundInput", &DecoderTab::Controls::LabelSoundInput, {20, 38, 38, 20}, Free),
        row("SoundInputPopupMenu", &DecoderTab::Controls::SoundInputPopupMenu, {65, 38, 248, 20}, Locked),
        row("PopupMenuChannel", &DecoderTab::Controls::PopupMenuChannel, {325, 37, 80, 20}, Locked),
        row("TextFieldFreq", &DecoderTab::Controls::TextFieldFreq, {413, 37, 60, 22}, Locked),
        row("LabelVolume", &DecoderTab::Controls::LabelVolume, {480, 38, 55, 20}, Free),
        row("VolumeProgressBar", &DecoderTab::Controls::VolumeProgressBar, {540, 38, 70, 20}, Free),
        row("CanvasSpectrum", &DecoderTab::Controls::CanvasSpectrum, {620, 31, 250, 60}, Free),
        row("LabelGood", &DecoderTab::Controls::LabelGood, {20, 71, 45, 20}, Free),
        row("LabelBad", &DecoderTab::Controls::LabelBad, {77, 71, 36, 20}, Free),
        row("LabelPhase", &DecoderTab::Controls::LabelPhase, {125, 71, 48, 20}, Free),
        row("CheckBoxGraph", &DecoderTab::Controls::CheckBoxGraph, {180, 71, 69, 20}, Locked),
        row("LabelStatus", &DecoderTab::Controls::LabelStatus, {265, 71, 200, 20}, Free),
        row("LabelGain", &DecoderTab::Controls::LabelGain, {480, 71, 39, 21}, Free),
        row("InputGainSlider", &DecoderTab::Controls::InputGainSlider, {530, 70, 80, 23}, Locked),
        row("CanvasDemod", &DecoderTab::Controls::CanvasDemod, {20, 94, 850, 39}, Free),
        row("TextAreaDecode", &DecoderTab::Controls::TextAreaDecode, {20, 138, 850, 338}, Free),
    };
    return rows;
}

QRect frameInWindow(const Window1& w, const QWidget* control) {
    return QRect(control->mapTo(w.TabPanel1(), QPoint(0, 0)), control->size());
}

QColor textColour(const QWidget* control) { return control->palette().color(QPalette::WindowText); }

class Window1TabsTest : public WindowFixture {};

TEST_F(Window1TabsTest, EveryPaneIsACopyOfTheDesignedPane) {
    for (int n : {1, 8}) {
        settings().prefsGraphing.fill(1);  // keeps the designed place of the text area
        Window1& w = openWindow(n);
        ASSERT_EQ(w.numberDecoders(), n);
        ASSERT_EQ(w.TabPanel1()->count(), n + 1);
        EXPECT_EQ(w.TabPanel1()->tabText(n), QStringLiteral("Setup"));
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(w.TabPanel1()->tabText(k), QString::number(k + 1));
            w.TabPanel1()->setCurrentIndex(k);
            QApplication::processEvents();
            // Every control on the page has its row.
            EXPECT_EQ(std::size_t(w.TabPanel1()->widget(k)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size()),
                      paneDesign().size());
            for (const PaneRow& r : paneDesign()) {
                ASSERT_EQ(r.count(w), std::size_t(n)) << r.name;
                QWidget* member = r.member(w, k);
                EXPECT_EQ(member->parentWidget(), w.TabPanel1()->widget(k)) << r.name << " " << k;
                EXPECT_EQ(w.ControlFrame(member), r.frame) << r.name << " " << k;
                EXPECT_EQ(frameInWindow(w, member), r.frame) << r.name << " " << k;
            }
            EXPECT_EQ(w.tab(k).controls().LabelSoundInput->text(), QStringLiteral("Input:"));
            EXPECT_EQ(w.tab(k).controls().LabelVolume->text(), QStringLiteral("Volume:"));
            EXPECT_EQ(w.tab(k).controls().LabelGain->text(), QStringLiteral("Gain:"));
            EXPECT_EQ(w.tab(k).controls().LabelStatus->text(), QStringLiteral("-"));
            EXPECT_EQ(w.tab(k).controls().LabelGood->text(), QStringLiteral("GOOD"));
            EXPECT_EQ(w.tab(k).controls().LabelBad->text(), QStringLiteral("BAD"));
            EXPECT_EQ(w.tab(k).controls().LabelPhase->text(), QStringLiteral("PHASE"));
            EXPECT_EQ(textColour(w.tab(k).controls().LabelGood), QColor(0, 0, 0));
            EXPECT_EQ(textColour(w.tab(k).controls().LabelBad), QColor(255, 0, 12));
            EXPECT_EQ(textColour(w.tab(k).controls().LabelPhase), QColor(14, 103, 255));
            EXPECT_TRUE(w.tab(k).controls().LabelGood->autoFillBackground());
            EXPECT_FALSE(w.tab(k).controls().LabelStatus->autoFillBackground());
            EXPECT_EQ(w.tab(k).controls().CheckBoxGraph->text(), QStringLiteral("Graph"));
            EXPECT_EQ(w.tab(k).controls().PopupMenuChannel->count(), 2);
            EXPECT_EQ(w.tab(k).controls().PopupMenuChannel->itemText(1), QStringLiteral("Right"));
            EXPECT_EQ(w.tab(k).controls().PopupMenuChannel->currentText(), QStringLiteral("Left"));
            EXPECT_EQ(w.tab(k).controls().VolumeProgressBar->maximum(), 32767);
            EXPECT_EQ(w.tab(k).controls().VolumeProgressBar->value(), 50);
            EXPECT_EQ(w.tab(k).controls().InputGainSlider->maximum(), 100);
            EXPECT_EQ(w.tab(k).controls().InputGainSlider->pageStep(), 20);
            EXPECT_TRUE(w.tab(k).controls().TextFieldFreq->text().isEmpty());
            EXPECT_DOUBLE_EQ(w.tab(k).controls().TextAreaDecode->document()->defaultTextOption().tabStopDistance(), 56.0);
            EXPECT_TRUE(w.tab(k).controls().TextAreaDecode->document()->defaultTextOption().tabs().isEmpty());
        }
    }
}

TEST_F(Window1TabsTest, LockControlsDisablesTheLockedControlsOfEveryPane) {
    Window1& w = openWindow(2);
    for (const bool locked : {true, false}) {
        settings().prefsLockControls = locked;
        w.SetControlsLock();
        for (int d = 0; d < 2; ++d)
            for (const PaneRow& r : paneDesign())
                EXPECT_EQ(r.member(w, d)->isEnabled(), !(locked && r.lock == Locked)) << r.name << " " << d;
        EXPECT_TRUE(w.setupPage().controls().PopupMenuNumDecoders->isEnabled());
    }
}

TEST_F(Window1TabsTest, SetupPageControlsStandAtTheirDesignFrames) {
    Window1& w = openWindow(2);
    const SetupPage::Controls& setup = w.setupPage().controls();
    w.TabPanel1()->setCurrentIndex(2);
    QApplication::processEvents();
    const struct {
        QWidget* control;
        QRect frame;
        const char* caption;
    } cases[] = {
        {setup.Label1, {20, 38, 125, 20}, "Center Frequency:"},
        {setup.TextFieldCenterFrequency, {157, 37, 60, 22}, nullptr},
        {setup.Label2, {229, 38, 39, 20}, "Hz"},
        {setup.CheckBoxAFC, {299, 38, 249, 20}, "Automatic Frequency Control (AFC)"},
        {setup.CheckBoxInvert, {20, 70, 100, 20}, "Invert"},
        {setup.CheckBoxUnshiftOnSpace, {20, 102, 139, 20}, "Unshift on space"},
        {setup.Label3, {20, 134, 125, 20}, "Re-lock wait time:"},
        {setup.TextFieldRelockWaitTime, {157, 133, 60, 22}, nullptr},
        {setup.Label5, {229, 134, 100, 20}, "seconds"},
        {setup.Label4, {20, 166, 125, 20}, "Re-lock max noise:"},
        {setup.PopupMenuRequiredMinErrorForSecs, {157, 165, 80, 20}, nullptr},
        {setup.Label6, {20, 198, 112, 20}, "Auto clear text:"},
        {setup.TextFieldAutoClearTextLength, {157, 197, 80, 22}, nullptr},
        {setup.Label7, {249, 198, 100, 20}, "characters"},
        {setup.CheckBoxPrintDecodeFileInformation, {20, 230, 197, 20}, "Print decode file information"},
        {setup.Label8, {20, 262, 125, 20}, "Number of decoders:"},
        {setup.PopupMenuNumDecoders, {157, 261, 80, 20}, nullptr},
        {setup.Label9, {249, 262, 150, 20}, "Restart to take effect"},
        {setup.Label10, {20, 294, 122, 20}, "Timestamp Period:"},
        {setup.TextFieldTimestampPeriod, {157, 293, 60, 22}, nullptr},
        {setup.Label13, {229, 294, 100, 20}, "minutes"},
        {setup.Label14, {330, 294, 46, 20}, "Color:"},
        {setup.CanvasDateTimestampColor, {388, 294, 100, 20}, nullptr},
        {setup.CheckBoxTimestampStartCode, {510, 294, 168, 20}, "Timestamp Start Code"},
        {setup.CheckBoxDecodeStartCode, {712, 294, 158, 20}, "Decode Start Code"},
        {setup.Label11, {20, 326, 122, 20}, "Timestamp String:"},
        {setup.TextFieldTimestampString, {157, 325, 713, 22}, nullptr},
        {setup.Label12, {20, 357, 125, 20}, "Timestamp Locale:"},
        {setup.TextFieldTimestampLocale, {157, 356, 713, 22}, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->parentWidget(), w.TabPanel1()->widget(2));
        EXPECT_EQ(frameInWindow(w, c.control), c.frame) << (c.caption ? c.caption : "field");
        if (auto* label = qobject_cast<QLabel*>(c.control)) {
            EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
            EXPECT_TRUE(label->autoFillBackground()) << c.caption;
        } else if (auto* box = qobject_cast<QCheckBox*>(c.control)) {
            EXPECT_EQ(box->text(), QString::fromUtf8(c.caption));
        }
    }
}

TEST_F(Window1TabsTest, ControlsFollowTheWindowEdgesTheyAreLockedTo) {
    settings().prefsGraphing.fill(1);
    Window1& w = openWindow(1);
    const struct {
        QSize window;
        QRect textArea;
        QRect demod;
    } cases[] = {
        {{1000, 600}, {20, 138, 960, 442}, {20, 94, 960, 39}},
        {{700, 400}, {20, 138, 660, 242}, {20, 94, 660, 39}},
        {{890, 496}, {20, 138, 850, 338}, {20, 94, 850, 39}},
    };
    // The menu bar stands above the tab panel inside the window.
    const int menuBarHeight = w.TabPanel1()->y();
    for (const auto& c : cases) {
        w.resize(c.window + QSize(0, menuBarHeight));
        QApplication::processEvents();
        EXPECT_EQ(w.TabPanel1()->geometry(), QRect(QPoint(0, menuBarHeight), c.window));
        EXPECT_EQ(frameInWindow(w, w.tab(0).controls().TextAreaDecode), c.textArea);
        EXPECT_EQ(frameInWindow(w, w.tab(0).controls().CanvasDemod), c.demod);
        EXPECT_EQ(frameInWindow(w, w.tab(0).controls().LabelStatus), QRect(265, 71, 200, 20));
    }

    // A frame set while running follows the edges from there.
    w.SetControlFrame(w.tab(0).controls().TextAreaDecode, {20, 92, 850, 384});
    w.resize(990, 596 + menuBarHeight);
    QApplication::processEvents();
    EXPECT_EQ(frameInWindow(w, w.tab(0).controls().TextAreaDecode), QRect(20, 92, 950, 484));

    w.resize(10, 10);
    EXPECT_EQ(w.size(), QSize(64, 64));
}

TEST_F(Window1TabsTest, BuildingTheWindowStoresNoSettingAndCallsNoLibraryFunction) {
    const QByteArray before = writePrefsBytes(settings());
    Window1 w(library, clock, settings(), pickColour);
    EXPECT_EQ(writePrefsBytes(settings()), before);
    EXPECT_EQ(testlib_CallCount(), 0);
    EXPECT_EQ(w.TabPanel1()->count(), 2);
    EXPECT_EQ(w.numberDecoders(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled"));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Until the window opens, only the library's diagnostic text is fetched
    // (once a second): no decoder is polled.
    ASSERT_TRUE(waitForCall("get_syslog_text"));
    EXPECT_EQ(testlibCalls(), std::vector<std::string>{"get_syslog_text()"});
}

TEST_F(Window1TabsTest, TextPanesSwallowTypingAndOfferTheirMenu) {
    Window1& w = openWindow(2);
    w.tab(0).controls().TextAreaDecode->setPlainText(QStringLiteral("ZCZC EA12"));
    w.tab(1).controls().TextAreaDecode->setPlainText(QStringLiteral("other pane"));

    w.tab(0).controls().TextAreaDecode->setFocus();
    QTest::keyClicks(w.tab(0).controls().TextAreaDecode, QStringLiteral("typed\t"));
    QTest::keyClick(w.tab(0).controls().TextAreaDecode, Qt::Key_Backspace);
    QTest::keyClick(w.tab(0).controls().TextAreaDecode, Qt::Key_Return);
    EXPECT_EQ(w.tab(0).controls().TextAreaDecode->toPlainText(), QStringLiteral("ZCZC EA12"));

    QMenu menu;
    menu.addAction(QStringLiteral("already there"));
    ASSERT_TRUE(w.tab(0).TextAreaDecode_ConstructContextualMenu(menu, 5, 5));
    QStringList items;
    for (QAction* action : menu.actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{"already there", "Select all", "Copy text", "Clear text"}));

    QApplication::clipboard()->clear();
    EXPECT_TRUE(w.tab(0).TextAreaDecode_ContextualMenuAction(*menu.actions()[1]));
    EXPECT_EQ(w.tab(0).controls().TextAreaDecode->textCursor().selectedText(), QStringLiteral("ZCZC EA12"));
    EXPECT_TRUE(w.tab(0).TextAreaDecode_ContextualMenuAction(*menu.actions()[2]));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ZCZC EA12"));
    EXPECT_TRUE(w.tab(0).TextAreaDecode_ContextualMenuAction(*menu.actions()[0]));  // not one of ours
    EXPECT_EQ(w.tab(0).controls().TextAreaDecode->toPlainText(), QStringLiteral("ZCZC EA12"));
    EXPECT_TRUE(w.tab(0).TextAreaDecode_ContextualMenuAction(*menu.actions()[3]));
    EXPECT_TRUE(w.tab(0).controls().TextAreaDecode->toPlainText().isEmpty());
    EXPECT_EQ(w.tab(1).controls().TextAreaDecode->toPlainText(), QStringLiteral("other pane"));
}

// A pane lays out its text only once its page has been shown: a page behind
// another keeps no layout of every paragraph its decoder writes.
TEST_F(Window1TabsTest, APaneLaysOutItsTextOnceItsPageIsShown) {
    Window1& w = openWindow(2);
    for (int d = 0; d < 2; ++d)
        w.receiver().channel(d).WriteDecodedText(QStringLiteral("ZCZC EA12\nGALE WARNING\nNNNN\n"));
    const auto laidOut = [&w](int d) { return w.receiver().channel(d).Document().firstBlock().layout()->lineCount() > 0; };
    EXPECT_TRUE(laidOut(0));
    EXPECT_FALSE(laidOut(1));

    w.TabPanel1()->setCurrentIndex(1);
    EXPECT_TRUE(laidOut(1));
    EXPECT_EQ(w.receiver().channel(1).Document().pageSize().width(), w.tab(1).controls().TextAreaDecode->viewport()->width());
}

// An opaque label fills its whole frame with the background that its page
// shows around it (sampled left of the controls, below the tabs).
TEST_F(Window1TabsTest, OpaqueLabelsFillWithTheirPagesBackground) {
    Window1& w = openWindow(1);
    const SetupPage::Controls& setup = w.setupPage().controls();
    const struct {
        int page;
        std::vector<QLabel*> labels;
    } cases[] = {
        {0, {w.tab(0).controls().LabelGood, w.tab(0).controls().LabelBad, w.tab(0).controls().LabelPhase}},
        {1, {setup.Label1, setup.Label2, setup.Label3, setup.Label4, setup.Label5, setup.Label6, setup.Label7,
             setup.Label8, setup.Label9, setup.Label10, setup.Label11, setup.Label12, setup.Label13, setup.Label14}},
    };
    for (const auto& c : cases) {
        w.TabPanel1()->setCurrentIndex(c.page);
        QApplication::processEvents();
        const QImage image = w.TabPanel1()->grab().toImage();
        const QWidget* page = w.TabPanel1()->widget(c.page);
        const QColor pageBackground = image.pixelColor(page->mapTo(w.TabPanel1(), QPoint(10, 120)));
        for (const QLabel* label : c.labels) {
            ASSERT_TRUE(label->isVisible()) << label->text().toStdString();
            const QPoint corner = label->mapTo(w.TabPanel1(), QPoint(label->width() - 1, label->height() - 1));
            EXPECT_EQ(image.pixelColor(corner), pageBackground) << label->text().toStdString();
        }
    }
}

TEST_F(Window1TabsTest, ScreenshotOfThreePanes) {
    Window1& w = openWindow(3);
    w.tab(0).controls().TextAreaDecode->setPlainText(QStringLiteral("ZCZC EA12\nNAVAREA I\nNNNN"));
    QApplication::processEvents();
    const QImage image = w.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), w.size() * image.devicePixelRatio());
    const QString path = QDir::current().filePath(QStringLiteral("window-three-panes.png"));
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    // The BAD indicator is drawn in its own red.
    const QRect bad = frameInWindow(w, w.tab(0).controls().LabelBad).translated(w.TabPanel1()->pos());
    bool red = false;
    for (int x = bad.left(); x <= bad.right() && !red; ++x)
        for (int y = bad.top(); y <= bad.bottom() && !red; ++y)
            red = image.pixelColor(x, y) == QColor(255, 0, 12);
    EXPECT_TRUE(red);
}

}  // namespace
