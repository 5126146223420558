#include "ui/UserHints.h"

#include "settings/SettingsStore.h"

#include <QCursor>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolTip>

namespace {
constexpr int kToolTipBelowPointer = 20;
}  // namespace

void showToolTip(const SettingsStore& settings, const QString& text) {
    if (settings.prefsHideTooltips)
        return;
    QToolTip::showText(QCursor::pos() + QPoint(0, kToolTipBelowPointer), text);
}

void scrollTextAreaToEnd(QTextEdit* area) {
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(bar->maximum());
}
