#pragma once

#include "messages/DecoderPane.h"

#include <QString>

// Where the text of one decoder goes: its pane, its log file and the
// timestamp that follows a code.
class DecoderTextOutput {
public:
    virtual ~DecoderTextOutput() = default;

    virtual DecoderPane& textPane() = 0;
    virtual void logText(const QString& text) = 0;
    virtual void appendTimeStamp() = 0;
};
