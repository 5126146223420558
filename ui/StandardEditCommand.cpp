#include "ui/StandardEditCommand.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

std::optional<StandardEditCommand> standardEditCommandOf(const QString& itemName) {
    static const struct {
        const char* name;
        StandardEditCommand command;
    } items[] = {
        {"EditUndo", StandardEditCommand::Undo},   {"EditCut", StandardEditCommand::Cut},
        {"EditCopy", StandardEditCommand::Copy},   {"EditPaste", StandardEditCommand::Paste},
        {"EditClear", StandardEditCommand::Delete}, {"EditSelectAll", StandardEditCommand::SelectAll},
    };
    for (const auto& item : items)
        if (itemName == QLatin1String(item.name))
            return item.command;
    return std::nullopt;
}

void runStandardEditCommand(StandardEditCommand command) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        return;
    if (command == StandardEditCommand::Delete) {
        // Text widgets have no common delete slot; the Delete key does it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        return;
    }
    static const char* const methods[] = {"undo", "cut", "copy", "paste", nullptr, "selectAll"};
    const char* method = methods[int(command)];
    if (target->metaObject()->indexOfMethod(QByteArray(method).append("()").constData()) >= 0)
        QMetaObject::invokeMethod(target, method);
}
