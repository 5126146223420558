#include "ui/Window1.h"

#include "ui/DecodeTextArea.h"

#include <QTextCursor>

// Decoded text: colouring, header expansion, timestamps, pane commands, logs.

void Window1::TextColorStateMachine(int decoder, const QString& text) {
    QTextCursor cursor(TextAreaDecode[decoder]->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void Window1::PrintTimeStamp(int) {}
