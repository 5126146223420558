#pragma once

#include "common/Colour.h"

#include <QString>

// A decoder's text pane as the message-text logic sees it. Text only ever
// arrives at the end; positions and lengths count characters (Unicode code
// points), never bytes or UTF-16 units.
class DecoderPane {
public:
    virtual ~DecoderPane() = default;

    // Appends text at the end, shown in the colour.
    virtual void append(const QString& text, Colour colour) = 0;

    // Number of characters the pane holds.
    virtual qsizetype length() const = 0;

    // Recolours the last count characters; a count beyond what the pane
    // holds colours what is there.
    virtual void colourLast(qsizetype count, Colour colour) = 0;

    // The whole text without colours.
    virtual QString text() const = 0;

    virtual void clear() = 0;
};
