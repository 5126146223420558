#pragma once

#include <QString>

#include <vector>

// Trouble with a decoder's sound input, told in its pane. A failed start is
// known from the start call; an input that stops or falls silent, and its
// audio coming back, from the signal library's diagnostic text, whose lines
// name the device: "sound input device 'NAME' stopped", "... delivers no
// audio" and "... delivers audio again".
struct InputEvent {
    enum class Kind { Stopped, Silent, Back };
    QString device;
    Kind kind = Kind::Stopped;

    bool operator==(const InputEvent&) const = default;
};

// The input events of a diagnostic text, in its order.
std::vector<InputEvent> inputEventsIn(const QString& diagnosticText);

// The pane lines.
QString inputNotStartedLine(const QString& device);
QString inputEventLine(const InputEvent& event);
