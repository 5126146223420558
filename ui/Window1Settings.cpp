#include "ui/Window1.h"

// Settings applied to the window and the Setup page's handlers.

void Window1::SetFontsAndStuff() {}

void Window1::SetControlsLock() {}

void Window1::SetControlsFromPrefs() {}

void Window1::TextFieldAutoClearTextLength_TextChange() {}

void Window1::CheckBoxPrintDecodeFileInformation_Action() {}

void Window1::PopupMenuNumDecoders_Change() {}

void Window1::TextFieldTimestampPeriod_TextChange() {}

void Window1::TextFieldTimestampString_TextChange() {}

void Window1::TextFieldTimestampLocale_TextChange() {}

void Window1::CanvasDateTimestampColor_Paint(QPainter&) {}

bool Window1::CanvasDateTimestampColor_MouseDown(int, int) { return false; }

void Window1::TextFieldFreq_TextChange(int) {}

void Window1::CheckBoxTimestampStartCode_Action() {}

void Window1::CheckBoxDecodeStartCode_Action() {}
