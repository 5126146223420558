#include "messages/TextAreaPane.h"

#include "messages/Characters.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Document position just past the last character (the document always ends
// with a paragraph separator that is not part of the text).
int endOf(const QTextDocument& document) { return document.characterCount() - 1; }

}  // namespace

TextAreaPane::TextAreaPane(QTextDocument& document) : document_(document) {}

void TextAreaPane::append(const QString& text, Colour colour) {
    QTextCursor cursor(&document_);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format = cursor.charFormat();
    format.setForeground(toQColor(colour));
    // The document turns "\r\n" given at once into one paragraph break, but
    // each line-end character into one when given apart; keeping them apart
    // keeps the document's length equal to the characters appended.
    cursor.insertText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')), format);
}

void TextAreaPane::insertNotice(const QString& notice, int before) {
    QTextCursor cursor(&document_);
    cursor.setPosition(document_.findBlock(std::clamp(before, 0, endOf(document_))).position());
    cursor.insertText(notice + QLatin1Char('\n'), QTextCharFormat());
}

int TextAreaPane::endPosition() const { return endOf(document_); }

qsizetype TextAreaPane::length() const { return characterCount(document_.toRawText()); }

// A character takes one or two UTF-16 units, so a document of no more units
// than the limit holds no more characters; only a longer one is counted.
bool TextAreaPane::longerThan(qsizetype limit) const { return endOf(document_) > limit && length() > limit; }

void TextAreaPane::colourLast(qsizetype count, Colour colour) {
    const int end = endOf(document_);
    int start = end;
    for (qsizetype taken = 0; taken < count && start > 0; ++taken) {
        --start;
        if (start > 0 && document_.characterAt(start).isLowSurrogate() &&
            document_.characterAt(start - 1).isHighSurrogate())
            --start;
    }
    if (start == end)
        return;
    QTextCursor cursor(&document_);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(toQColor(colour));
    cursor.mergeCharFormat(format);
}

TextAreaPane::OneEdit::OneEdit(QTextDocument& document) : cursor_(&document) { cursor_.beginEditBlock(); }

TextAreaPane::OneEdit::~OneEdit() { cursor_.endEditBlock(); }

QString TextAreaPane::text() const { return document_.toPlainText(); }

void TextAreaPane::clear() { document_.setPlainText(QString()); }
