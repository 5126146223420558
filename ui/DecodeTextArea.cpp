#include "ui/DecodeTextArea.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextOption>

DecodeTextArea::DecodeTextArea(QWidget* parent) : QTextEdit(parent) {
    setAcceptDrops(false);
    // The text is the program's: the user selects and copies it, while Cut,
    // Paste, Delete and Undo, from a key or the Edit menu, leave it alone.
    // Without undo the document also keeps no history of every append.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    document()->setUndoRedoEnabled(false);
    // A range that grows leaves the value alone, so the flag keeps saying
    // whether the view was at the end before the text grew.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { showsEnd_ = value >= verticalScrollBar()->maximum(); });
}

void DecodeTextArea::setContextualMenuHandlers(ConstructMenuHandler construct, MenuActionHandler action) {
    constructMenu_ = std::move(construct);
    menuAction_ = std::move(action);
}

bool DecodeTextArea::event(QEvent* event) {
    // Leave key combinations to the window's menu shortcuts, as menu key
    // equivalents come before the pane's own keys.
    if (event->type() == QEvent::ShortcutOverride)
        return false;
    return QTextEdit::event(event);
}

void DecodeTextArea::keyPressEvent(QKeyEvent* event) {
    if (keyDown_ && keyDown_(event->text()))
        event->accept();
    else
        QTextEdit::keyPressEvent(event);
}

void DecodeTextArea::inputMethodEvent(QInputMethodEvent* event) {
    if (keyDown_ && keyDown_(event->commitString()))
        event->accept();
    else
        QTextEdit::inputMethodEvent(event);
}

void DecodeTextArea::contextMenuEvent(QContextMenuEvent* event) {
    if (!constructMenu_)
        return;
    QMenu menu(this);
    if (!constructMenu_(menu, event->pos().x(), event->pos().y()))
        return;
    if (QAction* chosen = menu.exec(event->globalPos()); chosen != nullptr && menuAction_)
        menuAction_(*chosen);
}

bool DecodeTextArea::canInsertFromMimeData(const QMimeData*) const { return false; }

void DecodeTextArea::insertFromMimeData(const QMimeData*) {}

void setUnlimitedTab(QTextEdit& area) {
    QTextOption option = area.document()->defaultTextOption();
    option.setTabs({});
    option.setTabStopDistance(56.0);
    area.document()->setDefaultTextOption(option);
}
