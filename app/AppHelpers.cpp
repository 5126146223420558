#include "app/App.h"

#include "ui/UserHints.h"

#include <QMessageBox>

#include <exception>

namespace {

void showErrorBox(const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Kestrun"), message);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace

void App::MyShowToolTip(const QString& text) const { showToolTip(settings_, text); }

void App::ScrollTextAreaToEnd(QTextEdit* area) const { scrollTextAreaToEnd(area); }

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
