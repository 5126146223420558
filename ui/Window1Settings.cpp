#include "ui/Window1.h"

#include "app/App.h"
#include "app/Colour.h"
#include "decoding/NearestRow.h"
#include "decoding/SetupConversions.h"
#include "ui/Canvas.h"
#include "ui/DesignControls.h"
#include "ui/FontFamilies.h"
#include "ui/MainMenuBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>

// Settings applied to the window and the Setup page's handlers.

namespace {

// Rows for the values first … last, appended without raising the popup's
// change handling and left with no row selected, so that selecting the row
// to show afterwards always stores what it shows.
void AppendNumberRows(QComboBox* popup, int first, int last) {
    const QSignalBlocker quiet(popup);
    for (int value = first; value <= last; ++value)
        popup->addItem(QString::number(value));
    popup->setCurrentIndex(-1);
}

}  // namespace

void Window1::SetFontsAndStuff() {
    const App& app = App::instance();
    if (app.prefsDontUseCustomColors)
        return;
    for (int d = 0; d < numberDecoders; ++d)
        pane(d).ApplyTextColoursAndFont();
    // The current font carries the check mark; with none chosen no item does.
    // Only that item is checkable, as menus draw an empty box beside every
    // checkable item without a mark. A name saved with its foundry marks its
    // family.
    QMenu* fonts = MainMenuBar::instance().Submenu(QStringLiteral("EditSetTextFont"));
    const QString current = familyWithoutFoundry(app.prefsTextFont);
    for (QAction* item : fonts->actions()) {
        const bool marked = !current.isEmpty() && item->text() == current;
        item->setCheckable(marked);
        item->setChecked(marked);
    }
}

void Window1::SetControlsLock() {
    const bool enabled = !App::instance().prefsLockControls;
    for (int d = 0; d < numberDecoders; ++d)
        pane(d).SetControlsEnabled(enabled);
}

// The polling loop reads the setting at every tick; nothing scrolls at once.
void Window1::ToggleAutoScrollMessages() {
    QAction* item = MainMenuBar::instance().Item(QStringLiteral("EditAutoScrollMessagesWindows"));
    MainMenuBar::SetCheckMark(item, !item->isChecked());
    App::instance().prefsAutoScrollMessagesWindows = item->isChecked();
}

// Setting a control raises its handler, which stores the value shown: the
// stored one, except where a popup shows the nearest row to a value it lacks.
void Window1::SetControlsFromPrefs() {
    const App& app = App::instance();
    TextFieldCenterFrequency->setText(QString::number(app.prefsCenterFreq));
    CheckBoxInvert->setChecked(app.prefsInvert);
    CheckBoxUnshiftOnSpace->setChecked(app.prefsUnshiftOnSpace);
    CheckBoxAFC->setChecked(app.prefsUseAFC);
    TextFieldRelockWaitTime->setText(QString::number(app.prefsMaxSecsSinceMinError));
    AppendNumberRows(PopupMenuRequiredMinErrorForSecs, 0, 15);
    SetPopupToNearestValue(PopupMenuRequiredMinErrorForSecs, app.prefsRequiredMinErrorForSecs);
    TextFieldAutoClearTextLength->setText(QString::number(app.prefsAutoClearLength));
    CheckBoxPrintDecodeFileInformation->setChecked(app.prefsDisplayDecodingFileText);
    AppendNumberRows(PopupMenuNumDecoders, 1, kMaxDecoders);
    SetPopupToNearestValue(PopupMenuNumDecoders, app.prefsNumDecoders);
}

void Window1::SetPopupToNearestValue(QComboBox* popup, std::int64_t value) {
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows.append(popup->itemText(i));
    popup->setCurrentIndex(nearestRow(rows, value));
}

void Window1::TextFieldAutoClearTextLength_TextChange() {
    App::instance().prefsAutoClearLength = wholeNumberSetting(TextFieldAutoClearTextLength->text());
}

void Window1::CheckBoxPrintDecodeFileInformation_Action() {
    App::instance().prefsDisplayDecodingFileText = CheckBoxPrintDecodeFileInformation->isChecked();
}

// Takes effect at the next start.
void Window1::PopupMenuNumDecoders_Change() {
    App::instance().prefsNumDecoders = wholeNumberSetting(PopupMenuNumDecoders->currentText());
}

void Window1::TextFieldTimestampPeriod_TextChange() {
    App::instance().prefsDatePrintInterval = timestampPeriodSetting(TextFieldTimestampPeriod->text());
}

void Window1::TextFieldTimestampString_TextChange() {
    App::instance().prefsDateFormatString = TextFieldTimestampString->text();
}

void Window1::TextFieldTimestampLocale_TextChange() {
    App::instance().prefsDateLocalString = TextFieldTimestampLocale->text();
}

void Window1::CanvasDateTimestampColor_Paint(QPainter& g) {
    g.fillRect(QRect(QPoint(0, 0), CanvasDateTimestampColor->size()), toQColor(App::instance().prefsDateColor));
}

bool Window1::CanvasDateTimestampColor_MouseDown(int, int) {
    App& app = App::instance();
    if (const std::optional<Colour> chosen =
            app.dialogs.pickColour(app.prefsDateColor, QStringLiteral("Select the timestamp text color"))) {
        app.prefsDateColor = *chosen;
        CanvasDateTimestampColor->repaint();
    }
    return true;
}

void Window1::TextFieldFreq_TextChange(int index) { pane(index).StoreFrequencyLabel(); }

void Window1::CheckBoxTimestampStartCode_Action() {
    App::instance().prefsTimestampStartCode = CheckBoxTimestampStartCode->isChecked();
}

void Window1::CheckBoxDecodeStartCode_Action() {
    App::instance().prefsDecodeStartCode = CheckBoxDecodeStartCode->isChecked();
}
