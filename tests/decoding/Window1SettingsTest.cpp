/*
 * Checks that the decoder window shows the stored settings on open and writes each control change
 * back to the settings. Each test seeds settings(), opens a window with openWindow(n) for n
 * decoders, drives the controls, then reads settings() and the calls recorded by the test library.
 * Tests that open more than one window call window.reset() before the next openWindow. The
 * colour-picker helper queues a reply before the click that opens the modal dialog, because the
 * click does not return until the dialog closes.
 */
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "ui/Canvas.h"
#include "ui/DecodeTextArea.h"
#include "ui/FontFamilies.h"
#include "ui/MainMenuBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Collects every row text of a popup in order, so the whole row list can be compared at once.
QStringList rowsOf(const QComboBox* popup) {
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows.append(popup->itemText(i));
    return rows;
}

// Builds "first" through "last" inclusive, e.g. numberRows(1, 8) gives the eight rows "1"…"8".
QStringList numberRows(int first, int last) {
    QStringList rows;
    for (int i = first; i <= last; ++i)
        rows.append(QString::number(i));
    return rows;
}

// Answers the colour picker that the next mouse-down opens.
void answerColourPicker(std::optional<QColor> choice) {
    // The zero-delay timer fires inside the modal dialog's own event loop, after the click has
    // opened it; accept or reject then ends the dialog so mouseClick can return. A failed ASSERT
    // leaves only this lambda, not the test.
    QTimer::singleShot(0, [choice] {
        auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Select the timestamp text color"));
        if (choice) {
            picker->setCurrentColor(*choice);
            picker->accept();
        } else {
            picker->reject();
        }
    });
}

class Window1SettingsTest : public WindowFixture {};

// Every stored value must appear in its control, and opening the window must not rewrite the
// settings, apart from the decoder count that openWindow(3) stores.
TEST_F(Window1SettingsTest, SetupPageShowsTheStoredSettings) {
    settings().prefsCenterFreq = 1850;
    settings().prefsInvert = true;
    settings().prefsUseAFC = true;
    settings().prefsMaxSecsSinceMinError = 45;
    settings().prefsRequiredMinErrorForSecs = 8;
    settings().prefsAutoClearLength = 20000;
    settings().prefsDisplayDecodingFileText = true;
    Window1& w = openWindow(3);
    const SetupPage::Controls& setup = w.setupPage().controls();
    EXPECT_EQ(setup.TextFieldCenterFrequency->text(), "1850");
    EXPECT_TRUE(setup.CheckBoxInvert->isChecked());
    EXPECT_FALSE(setup.CheckBoxUnshiftOnSpace->isChecked());
    EXPECT_TRUE(setup.CheckBoxAFC->isChecked());
    EXPECT_EQ(setup.TextFieldRelockWaitTime->text(), "45");
    EXPECT_EQ(rowsOf(setup.PopupMenuRequiredMinErrorForSecs), numberRows(0, 15));
    EXPECT_EQ(setup.PopupMenuRequiredMinErrorForSecs->currentText(), "8");
    EXPECT_EQ(setup.TextFieldAutoClearTextLength->text(), "20000");
    EXPECT_TRUE(setup.CheckBoxPrintDecodeFileInformation->isChecked());
    EXPECT_EQ(rowsOf(setup.PopupMenuNumDecoders), numberRows(1, 8));
    // Three decoders sit at index 2 because the rows start at "1".
    EXPECT_EQ(setup.PopupMenuNumDecoders->currentIndex(), 2);
    // Showing them stored nothing new.
    EXPECT_EQ(settings().prefsCenterFreq, 1850);
    EXPECT_EQ(settings().prefsRequiredMinErrorForSecs, 8);
    EXPECT_EQ(settings().prefsNumDecoders, 3);
    EXPECT_EQ(settings().prefsAutoClearLength, 20000);
    // The tuning call carries invert as 1, the re-lock wait of 45 and the noise row of 8; the
    // frequency sent is the 1850 centre plus 30.
    EXPECT_EQ(callsOf("SetSitorBCenterFrequency").back(), "SetSitorBCenterFrequency(1, 0, 45, 8, 1880)");
}

// A stored value with no matching row selects the nearest row: 16 and 1000 both fall to "15", and
// -1 rises to "0".
TEST_F(Window1SettingsTest, APopupShowsTheNearestRowForAStoredValueItLacks) {
    const struct {
        std::int64_t stored;
        const char* shown;
    } cases[] = {{16, "15"}, {1000, "15"}, {-1, "0"}, {0, "0"}};
    for (const auto& c : cases) {
        settings().prefsRequiredMinErrorForSecs = c.stored;
        Window1& w = openWindow(1);
        EXPECT_EQ(w.setupPage().controls().PopupMenuRequiredMinErrorForSecs->currentText(), c.shown) << c.stored;
        // The selected row is written back, so the stored 1000 becomes 15.
        EXPECT_EQ(settings().prefsRequiredMinErrorForSecs, QString::fromLatin1(c.shown).toLongLong());
        window.reset();
    }
}

// The same text goes to an integer field and a decimal field. "12.9" stores 12 and 12.9, text that
// is not a number stores 0, and "-4" keeps its sign in both.
TEST_F(Window1SettingsTest, FieldsStoreTheirTextAtEveryChange) {
    Window1& w = openWindow(2);
    const SetupPage::Controls& setup = w.setupPage().controls();
    const struct {
        const char* text;
        std::int64_t autoClear;
        double period;
    } cases[] = {{"12.9", 12, 12.9}, {"abc", 0, 0.0}, {"", 0, 0.0}, {"0.5", 0, 0.5}, {"-4", -4, -4.0}};
    for (const auto& c : cases) {
        setup.TextFieldAutoClearTextLength->setText(QString::fromLatin1(c.text));
        setup.TextFieldTimestampPeriod->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(settings().prefsAutoClearLength, c.autoClear) << c.text;
        EXPECT_DOUBLE_EQ(settings().prefsDatePrintInterval, c.period) << c.text;
    }

    // Typing "5000" one key at a time stores each prefix as it appears: 5, 50, 500, 5000.
    setup.TextFieldAutoClearTextLength->clear();
    std::vector<std::int64_t> stored;
    for (const QChar digit : QStringLiteral("5000")) {
        QTest::keyClick(setup.TextFieldAutoClearTextLength, digit.toLatin1());
        stored.push_back(settings().prefsAutoClearLength);
    }
    EXPECT_EQ(stored, (std::vector<std::int64_t>{5, 50, 500, 5000}));

    // The timestamp format keeps its leading and trailing spaces, and an empty locale is stored as
    // empty.
    setup.TextFieldTimestampString->setText(QStringLiteral(" yyyy-MM-dd HH:mm "));
    setup.TextFieldTimestampLocale->setText(QString());
    EXPECT_EQ(settings().prefsDateFormatString, " yyyy-MM-dd HH:mm ");
    EXPECT_EQ(settings().prefsDateLocalString, "");

    // Each pane's label goes to its own slot: pane 1 writes index 1 and leaves index 0 empty.
    w.tab(1).controls().TextFieldFreq->setText(QStringLiteral("518 kHz"));
    EXPECT_EQ(settings().prefsDecoderFrequency[1], "518 kHz");
    EXPECT_EQ(settings().prefsDecoderFrequency[0], "");
}

// Each check box stores its state as soon as it changes, and unchecking clears it again.
TEST_F(Window1SettingsTest, BoxesAndTheDecoderCountAreStored) {
    Window1& w = openWindow(2);
    const SetupPage::Controls& setup = w.setupPage().controls();
    setup.CheckBoxPrintDecodeFileInformation->setChecked(true);
    setup.CheckBoxTimestampStartCode->setChecked(true);
    setup.CheckBoxDecodeStartCode->setChecked(true);
    EXPECT_TRUE(settings().prefsDisplayDecodingFileText);
    EXPECT_TRUE(settings().prefsTimestampStartCode);
    EXPECT_TRUE(settings().prefsDecodeStartCode);
    setup.CheckBoxDecodeStartCode->setChecked(false);
    EXPECT_FALSE(settings().prefsDecodeStartCode);

    // Row 3 stores a count of 4, but the open window keeps its two decoders and its three tabs.
    setup.PopupMenuNumDecoders->setCurrentIndex(3);
    EXPECT_EQ(settings().prefsNumDecoders, 4);
    EXPECT_EQ(w.numberDecoders(), 2);
    EXPECT_EQ(w.TabPanel1()->count(), 3);
}

// Pane 1 has no stored label and shows empty text. Showing pane 2's label leaves its setting
// unchanged.
TEST_F(Window1SettingsTest, PanesShowTheirSavedFrequencyLabels) {
    settings().prefsDecoderFrequency[0] = QStringLiteral("518");
    settings().prefsDecoderFrequency[2] = QStringLiteral("4209.5 kHz");
    Window1& w = openWindow(3);
    EXPECT_EQ(w.tab(0).controls().TextFieldFreq->text(), "518");
    EXPECT_EQ(w.tab(1).controls().TextFieldFreq->text(), "");
    EXPECT_EQ(w.tab(2).controls().TextFieldFreq->text(), "4209.5 kHz");
    EXPECT_EQ(settings().prefsDecoderFrequency[2], "4209.5 kHz");
}

// The swatch is filled with the stored colour at both corners, (0,0) and (99,19).
TEST_F(Window1SettingsTest, TimestampSwatchShowsAndPicksTheColour) {
    settings().prefsDateColor = Colour(200, 30, 40);
    Window1& w = openWindow(1);
    const SetupPage::Controls& setup = w.setupPage().controls();
    const QImage before = setup.CanvasDateTimestampColor->grab().toImage();
    EXPECT_EQ(before.pixel(0, 0), qRgb(200, 30, 40));
    EXPECT_EQ(before.pixel(99, 19), qRgb(200, 30, 40));

    // Cancelling the picker leaves the colour as it was.
    answerColourPicker(std::nullopt);
    QTest::mouseClick(setup.CanvasDateTimestampColor, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(settings().prefsDateColor, Colour(200, 30, 40));

    // Choosing a colour stores it and repaints the swatch with it.
    answerColourPicker(QColor(10, 120, 250));
    QTest::mouseClick(setup.CanvasDateTimestampColor, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(settings().prefsDateColor, Colour(10, 120, 250));
    EXPECT_EQ(setup.CanvasDateTimestampColor->grab().toImage().pixel(50, 10), qRgb(10, 120, 250));
}

// The field is cleared so that its middle pixel shows the background rather than text.
TEST_F(Window1SettingsTest, ALockedFrequencyFieldShowsThePlatformsDisabledLook) {
    Window1& w = openWindow(1);
    QLineEdit* field = w.tab(0).controls().TextFieldFreq;
    field->clear();
    const auto interior = [field] {
        return field->grab().toImage().pixelColor(field->width() / 2, field->height() / 2);
    };
    const QColor disabledBase = QApplication::palette(field).color(QPalette::Disabled, QPalette::Base);
    // Without this guard, locked and unlocked fields would both read as white and the test could
    // not tell them apart.
    ASSERT_NE(disabledBase, QColor(Qt::white)) << "the platform's disabled fields are white";
    // Locking, unlocking and locking again checks both directions and shows that the look returns
    // each time.
    for (const bool locked : {true, false, true}) {
        settings().prefsLockControls = locked;
        w.SetControlsLock();
        EXPECT_EQ(interior(), locked ? disabledBase : QColor(Qt::white)) << locked;
    }
}

// The font items that carry a check mark.
QStringList markedFonts() {
    // Gathers the text of each checked item in the font submenu.
    QStringList marked;
    for (const QAction* item : MainMenuBar::instance().Submenu(QStringLiteral("EditSetTextFont"))->actions())
        if (item->isChecked())
            marked.append(item->text());
    return marked;
}

// An empty font falls back to the text area's design family, and no menu item is marked. An
// installed family is used and its menu item is marked. An unknown name is still set on the text
// area, but no item is marked. With custom colours off, the panes show white and black at the
// design size, and no item is marked.
TEST_F(Window1SettingsTest, FontsAndColoursReachEveryPaneUnlessCustomColoursAreOff) {
    settings().prefsTextColor = Colour(10, 20, 30);
    settings().prefsBackgroundColor = Colour(250, 240, 230);
    settings().prefsTextSize = 19;
    // The first family the font database lists is used as a font that is surely installed.
    const QString installed = QFontDatabase::families().value(0);
    const struct {
        bool dontUseCustom;
        QString font;
        QStringList marked;
    } cases[] = {{false, "", {}},
                 {false, installed, {familyWithoutFoundry(installed)}},
                 {false, "No Such Font Family", {}},
                 {true, installed, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font.toStdString());
        settings().prefsDontUseCustomColors = c.dontUseCustom;
        settings().prefsTextFont = c.font;
        Window1& w = openWindow(2);
        // A fresh DecodeTextArea supplies the design font that the panes are compared against.
        const QFont designFont = DecodeTextArea().font();
        for (int d = 0; d < 2; ++d) {
            const DecodeTextArea* area = w.tab(d).controls().TextAreaDecode;
            const QPalette palette = area->palette();
            if (c.dontUseCustom) {
                EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::white));
                EXPECT_EQ(palette.color(QPalette::Text), QColor(Qt::black));
                EXPECT_EQ(area->font().pointSize(), designFont.pointSize());
                continue;
            }
            EXPECT_EQ(palette.color(QPalette::Base), QColor(250, 240, 230));
            EXPECT_EQ(palette.color(QPalette::Text), QColor(10, 20, 30));
            EXPECT_EQ(area->font().pointSize(), 19);
            EXPECT_EQ(area->font().family(), c.font.isEmpty() ? designFont.family() : c.font);
        }
        EXPECT_EQ(markedFonts(), c.marked);
        window.reset();
    }
}

// Each toggle flips the menu check mark and the setting together, and two toggles return both to
// the starting value, whichever value that is.
TEST_F(Window1SettingsTest, AutoScrollToggleKeepsTheMarkAndTheSettingTogether) {
    for (const bool start : {true, false}) {
        settings().prefsAutoScrollMessagesWindows = start;
        Window1& w = openWindow(1);
        QAction* item = MainMenuBar::instance().Item(QStringLiteral("EditAutoScrollMessagesWindows"));
        for (const bool expected : {!start, start}) {
            w.ToggleAutoScrollMessages();
            EXPECT_EQ(item->isChecked(), expected);
            EXPECT_EQ(settings().prefsAutoScrollMessagesWindows, expected);
        }
        window.reset();
    }
}

// On a tie the earlier row wins: 1 is as near to "0" as to "2" and picks index 0, and 3 picks "2"
// over "4". A value above every row, such as 99, picks the last row.
TEST_F(Window1SettingsTest, SetPopupToNearestValueFirstRowWinsATie) {
    QComboBox popup;
    popup.addItems({QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4")});
    SetupPage::SetPopupToNearestValue(&popup, 1);
    EXPECT_EQ(popup.currentIndex(), 0);
    SetupPage::SetPopupToNearestValue(&popup, 3);
    EXPECT_EQ(popup.currentIndex(), 1);
    SetupPage::SetPopupToNearestValue(&popup, 99);
    EXPECT_EQ(popup.currentIndex(), 2);
}

}  // namespace
