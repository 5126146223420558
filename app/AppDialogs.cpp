/*
 * Supplies the Qt versions of the AppDialogs functions: a colour dialog, an about box, an update
 * offer, a browser hand-off and a warning box, each modal and built on the stack.
 */
#include "app/AppDialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

std::optional<Colour> pickColour(Colour current, const QString& prompt) {
    const QColor chosen = QColorDialog::getColor(toQColor(current), nullptr, prompt);
    // A cancelled dialog gives an invalid colour, reported as no colour so the caller keeps its
    // own.
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

bool aboutBoxVisitsWebsite(const QString& message) {
    QMessageBox box(QMessageBox::Information, QString(), message);
    // Plain text, so the message shows as given and is never read as rich text.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* visit = box.addButton(QStringLiteral("Visit Website"), QMessageBox::ActionRole);
    box.setDefaultButton(ok);
    // Escape counts as OK, so only a click on Visit Website returns true.
    box.setEscapeButton(ok);
    box.exec();
    return box.clickedButton() == visit;
}

UpdateAnswer offerUpdate(const QString& message) {
    QMessageBox box(QMessageBox::Information, QString(), message);
    box.setTextFormat(Qt::PlainText);  // the version comes from the server
    QPushButton* yes = box.addButton(QStringLiteral("Yes"), QMessageBox::AcceptRole);
    QPushButton* notNow = box.addButton(QStringLiteral("Not Now"), QMessageBox::RejectRole);
    QPushButton* skip = box.addButton(QStringLiteral("Skip This Version"), QMessageBox::DestructiveRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(notNow);
    box.exec();
    if (box.clickedButton() == yes)
        return UpdateAnswer::Yes;
    if (box.clickedButton() == skip)
        return UpdateAnswer::SkipThisVersion;
    // Not Now also covers Escape and any other end without Yes or Skip.
    return UpdateAnswer::NotNow;
}

void openUrl(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

void showMessage(const QString& message) {
    QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

// The braced list follows AppDialogs's field order: picker, about box, update offer, browser,
// message.
AppDialogs desktopDialogs() { return {pickColour, aboutBoxVisitsWebsite, offerUpdate, openUrl, showMessage}; }
