#include "app/App.h"

#include <QCursor>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolTip>

#include <exception>

namespace {

constexpr int kToolTipBelowPointer = 20;

void showErrorBox(const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Kestrun"), message);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace

void App::MyShowToolTip(const QString& text) const {
    if (prefsHideTooltips)
        return;
    QToolTip::showText(QCursor::pos() + QPoint(0, kToolTipBelowPointer), text);
}

void App::ScrollTextAreaToEnd(QTextEdit* area) const {
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(bar->maximum());
}

bool App::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportUnhandledError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportUnhandledError(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

void App::ReportUnhandledError(const QString& message) {
    if (reportedErrors_.contains(message))
        return;
    reportedErrors_.insert(message);
    if (unhandledErrorPresenter)
        unhandledErrorPresenter(message);
    else
        showErrorBox(message);
}
