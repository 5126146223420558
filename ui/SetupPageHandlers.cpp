#include "ui/SetupPage.h"

#include "common/Colour.h"
#include "decoding/SetupConversions.h"
#include "settings/SettingsStore.h"
#include "ui/Canvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

// The Setup page's handlers: each stores the value its control shows. What
// reads a setting picks it up the next time it runs; the five tuning
// settings are sent at once.

void SetupPage::TextFieldCenterFrequency_TextChange() {
    settings_.prefsCenterFreq = wholeNumberSetting(controls_.TextFieldCenterFrequency->text());
    emit tuningChanged();
}

void SetupPage::CheckBoxInvert_Action() {
    settings_.prefsInvert = controls_.CheckBoxInvert->isChecked();
    emit tuningChanged();
}

void SetupPage::CheckBoxUnshiftOnSpace_Action() {
    settings_.prefsUnshiftOnSpace = controls_.CheckBoxUnshiftOnSpace->isChecked();
    emit tuningChanged();
}

void SetupPage::TextFieldRelockWaitTime_TextChange() {
    settings_.prefsMaxSecsSinceMinError = wholeNumberSetting(controls_.TextFieldRelockWaitTime->text());
    emit tuningChanged();
}

// No selected row gives an empty text and so 0.
void SetupPage::PopupMenuRequiredMinErrorForSecs_Change() {
    settings_.prefsRequiredMinErrorForSecs =
        wholeNumberSetting(controls_.PopupMenuRequiredMinErrorForSecs->currentText());
    emit tuningChanged();
}

// The AFC reads the setting at the next tick.
void SetupPage::CheckBoxAFC_Action() { settings_.prefsUseAFC = controls_.CheckBoxAFC->isChecked(); }

void SetupPage::TextFieldAutoClearTextLength_TextChange() {
    settings_.prefsAutoClearLength = wholeNumberSetting(controls_.TextFieldAutoClearTextLength->text());
}

void SetupPage::CheckBoxPrintDecodeFileInformation_Action() {
    settings_.prefsDisplayDecodingFileText = controls_.CheckBoxPrintDecodeFileInformation->isChecked();
}

// Takes effect at the next start.
void SetupPage::PopupMenuNumDecoders_Change() {
    settings_.prefsNumDecoders = wholeNumberSetting(controls_.PopupMenuNumDecoders->currentText());
}

void SetupPage::TextFieldTimestampPeriod_TextChange() {
    settings_.prefsDatePrintInterval = timestampPeriodSetting(controls_.TextFieldTimestampPeriod->text());
}

void SetupPage::TextFieldTimestampString_TextChange() {
    settings_.prefsDateFormatString = controls_.TextFieldTimestampString->text();
}

void SetupPage::TextFieldTimestampLocale_TextChange() {
    settings_.prefsDateLocalString = controls_.TextFieldTimestampLocale->text();
}

void SetupPage::CanvasDateTimestampColor_Paint(QPainter& g) const {
    g.fillRect(QRect(QPoint(0, 0), controls_.CanvasDateTimestampColor->size()), toQColor(settings_.prefsDateColor));
}

bool SetupPage::CanvasDateTimestampColor_MouseDown(int, int) {
    if (const std::optional<Colour> chosen =
            pickColour_(settings_.prefsDateColor, QStringLiteral("Select the timestamp text color"))) {
        settings_.prefsDateColor = *chosen;
        controls_.CanvasDateTimestampColor->repaint();
    }
    return true;
}

void SetupPage::CheckBoxTimestampStartCode_Action() {
    settings_.prefsTimestampStartCode = controls_.CheckBoxTimestampStartCode->isChecked();
}

void SetupPage::CheckBoxDecodeStartCode_Action() {
    settings_.prefsDecodeStartCode = controls_.CheckBoxDecodeStartCode->isChecked();
}
