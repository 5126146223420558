#pragma once

#include "messages/DecoderPane.h"

#include <QTextCursor>

class QTextDocument;

// A decoder pane over the document of a Qt text area. Colours go through a
// cursor of the document's own, so the user's selection, caret and scroll
// position in the area stay where they are.
class TextAreaPane final : public DecoderPane {
public:
    explicit TextAreaPane(QTextDocument& document);

    void append(const QString& text, Colour colour) override;
    qsizetype length() const override;
    void colourLast(qsizetype count, Colour colour) override;
    QString text() const override;
    void clear() override;

    // Whether the pane holds more than limit characters; cheap while the
    // document's UTF-16 length alone shows it does not.
    bool longerThan(qsizetype limit) const;

    // A notice, such as of the input, the log or a recording, on a line of
    // its own without a colour, outside the log and the code colouring, that
    // never cuts a decoded line: it goes before the line that holds the
    // document position `before` (the end of the text: the last line), and
    // that line goes on whole after it. After a line end, that is just the
    // end of the text.
    void insertNotice(const QString& notice, int before);
    // The document position just past the last character.
    int endPosition() const;

    // Makes every change to the document while it lives one edit, which the
    // text area lays out once at its end. Appending a character lays out its
    // whole paragraph again, so a tick's characters appended one by one to a
    // long unbroken line would cost the square of the line's length.
    class OneEdit {
    public:
        explicit OneEdit(QTextDocument& document);
        ~OneEdit();
        OneEdit(const OneEdit&) = delete;
        OneEdit& operator=(const OneEdit&) = delete;

    private:
        QTextCursor cursor_;
    };

private:
    QTextDocument& document_;
};
