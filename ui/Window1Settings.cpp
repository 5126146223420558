#include "ui/Window1.h"

#include "common/Colour.h"
#include "decoding/NearestRow.h"
#include "decoding/SetupConversions.h"
#include "settings/SettingsStore.h"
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
    if (settings_.prefsDontUseCustomColors)
        return;
    for (int d = 0; d < numberDecoders(); ++d)
        tab(d).ApplyTextColoursAndFont();
    // The current font carries the check mark; with none chosen no item does.
    // Only that item is checkable, as menus draw an empty box beside every
    // checkable item without a mark. A name saved with its foundry marks its
    // family.
    QMenu* fonts = MainMenuBar::instance().Submenu(QStringLiteral("EditSetTextFont"));
    const QString current = familyWithoutFoundry(settings_.prefsTextFont);
    for (QAction* item : fonts->actions()) {
        const bool marked = !current.isEmpty() && item->text() == current;
        item->setCheckable(marked);
        item->setChecked(marked);
    }
}

void Window1::SetControlsLock() {
    const bool enabled = !settings_.prefsLockControls;
    for (int d = 0; d < numberDecoders(); ++d)
        tab(d).SetControlsEnabled(enabled);
}

// The polling loop reads the setting at every tick; nothing scrolls at once.
void Window1::ToggleAutoScrollMessages() {
    QAction* item = MainMenuBar::instance().Item(QStringLiteral("EditAutoScrollMessagesWindows"));
    MainMenuBar::SetCheckMark(item, !item->isChecked());
    settings_.prefsAutoScrollMessagesWindows = item->isChecked();
}

// Setting a control raises its handler, which stores the value shown: the
// stored one, except where a popup shows the nearest row to a value it lacks.
void Window1::SetControlsFromPrefs() {
    TextFieldCenterFrequency->setText(QString::number(settings_.prefsCenterFreq));
    CheckBoxInvert->setChecked(settings_.prefsInvert);
    CheckBoxUnshiftOnSpace->setChecked(settings_.prefsUnshiftOnSpace);
    CheckBoxAFC->setChecked(settings_.prefsUseAFC);
    TextFieldRelockWaitTime->setText(QString::number(settings_.prefsMaxSecsSinceMinError));
    AppendNumberRows(PopupMenuRequiredMinErrorForSecs, 0, 15);
    SetPopupToNearestValue(PopupMenuRequiredMinErrorForSecs, settings_.prefsRequiredMinErrorForSecs);
    TextFieldAutoClearTextLength->setText(QString::number(settings_.prefsAutoClearLength));
    CheckBoxPrintDecodeFileInformation->setChecked(settings_.prefsDisplayDecodingFileText);
    AppendNumberRows(PopupMenuNumDecoders, 1, kMaxDecoders);
    SetPopupToNearestValue(PopupMenuNumDecoders, settings_.prefsNumDecoders);
}

void Window1::SetPopupToNearestValue(QComboBox* popup, std::int64_t value) {
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows.append(popup->itemText(i));
    popup->setCurrentIndex(nearestRow(rows, value));
}

void Window1::TextFieldAutoClearTextLength_TextChange() {
    settings_.prefsAutoClearLength = wholeNumberSetting(TextFieldAutoClearTextLength->text());
}

void Window1::CheckBoxPrintDecodeFileInformation_Action() {
    settings_.prefsDisplayDecodingFileText = CheckBoxPrintDecodeFileInformation->isChecked();
}

// Takes effect at the next start.
void Window1::PopupMenuNumDecoders_Change() {
    settings_.prefsNumDecoders = wholeNumberSetting(PopupMenuNumDecoders->currentText());
}

void Window1::TextFieldTimestampPeriod_TextChange() {
    settings_.prefsDatePrintInterval = timestampPeriodSetting(TextFieldTimestampPeriod->text());
}

void Window1::TextFieldTimestampString_TextChange() {
    settings_.prefsDateFormatString = TextFieldTimestampString->text();
}

void Window1::TextFieldTimestampLocale_TextChange() {
    settings_.prefsDateLocalString = TextFieldTimestampLocale->text();
}

void Window1::CanvasDateTimestampColor_Paint(QPainter& g) {
    g.fillRect(QRect(QPoint(0, 0), CanvasDateTimestampColor->size()), toQColor(settings_.prefsDateColor));
}

bool Window1::CanvasDateTimestampColor_MouseDown(int, int) {
    if (const std::optional<Colour> chosen =
            pickColour_(settings_.prefsDateColor, QStringLiteral("Select the timestamp text color"))) {
        settings_.prefsDateColor = *chosen;
        CanvasDateTimestampColor->repaint();
    }
    return true;
}

void Window1::TextFieldFreq_TextChange(int index) { tab(index).TextFieldFreq_TextChange(); }

void Window1::CheckBoxTimestampStartCode_Action() {
    settings_.prefsTimestampStartCode = CheckBoxTimestampStartCode->isChecked();
}

void Window1::CheckBoxDecodeStartCode_Action() {
    settings_.prefsDecodeStartCode = CheckBoxDecodeStartCode->isChecked();
}
