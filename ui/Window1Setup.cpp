/*
 * Forwards Setup page handlers and helpers from Window1 to setup_, keeping the window's handler
 * names as the entry points while SetupPage holds the logic. Each method is a single call with the
 * same arguments and the same return value.
 */
#include "ui/Window1.h"

// The Setup page's handlers by the names the window is known by; the page
// does the work.

void Window1::TextFieldCenterFrequency_TextChange() { setup_->TextFieldCenterFrequency_TextChange(); }

void Window1::CheckBoxInvert_Action() { setup_->CheckBoxInvert_Action(); }

void Window1::CheckBoxUnshiftOnSpace_Action() { setup_->CheckBoxUnshiftOnSpace_Action(); }

void Window1::TextFieldRelockWaitTime_TextChange() { setup_->TextFieldRelockWaitTime_TextChange(); }

void Window1::PopupMenuRequiredMinErrorForSecs_Change() { setup_->PopupMenuRequiredMinErrorForSecs_Change(); }

void Window1::CheckBoxAFC_Action() { setup_->CheckBoxAFC_Action(); }

void Window1::TextFieldAutoClearTextLength_TextChange() { setup_->TextFieldAutoClearTextLength_TextChange(); }

void Window1::CheckBoxPrintDecodeFileInformation_Action() { setup_->CheckBoxPrintDecodeFileInformation_Action(); }

void Window1::PopupMenuNumDecoders_Change() { setup_->PopupMenuNumDecoders_Change(); }

void Window1::TextFieldTimestampPeriod_TextChange() { setup_->TextFieldTimestampPeriod_TextChange(); }

void Window1::TextFieldTimestampString_TextChange() { setup_->TextFieldTimestampString_TextChange(); }

void Window1::TextFieldTimestampLocale_TextChange() { setup_->TextFieldTimestampLocale_TextChange(); }

void Window1::CanvasDateTimestampColor_Paint(QPainter& g) { setup_->CanvasDateTimestampColor_Paint(g); }

// Whatever the page returns is passed back unchanged to the caller of the window's handler.
bool Window1::CanvasDateTimestampColor_MouseDown(int x, int y) {
    return setup_->CanvasDateTimestampColor_MouseDown(x, y);
}

void Window1::CheckBoxTimestampStartCode_Action() { setup_->CheckBoxTimestampStartCode_Action(); }

void Window1::CheckBoxDecodeStartCode_Action() { setup_->CheckBoxDecodeStartCode_Action(); }

// The page sets its own controls from the stored preferences.
void Window1::SetControlsFromPrefs() { setup_->SetControlsFromPrefs(); }

void Window1::SetPopupToNearestValue(QComboBox* popup, std::int64_t value) {
    // This calls a static SetupPage function, so it does not go through setup_.
    SetupPage::SetPopupToNearestValue(popup, value);
}
