#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Trouble with a decoder's sound input, told in its pane. A failed start is
// known from the start call; an input that stops or falls silent, and its
// audio coming back, from the input state the signal library keeps for each
// decoder in its status block.
enum class InputState : std::uint8_t { None = 0, Running = 1, Silent = 2, Stopped = 3 };

// The state in the status block's input byte; an unknown value is None.
InputState inputStateFromByte(std::uint8_t value);

// Whether a sound server answers, as the library follows it; Unknown before
// it has looked, and for a value it does not give.
enum class SoundServer : std::uint8_t { Unknown = 0, Answers = 1, None = 2 };
SoundServer soundServerFromByte(std::uint8_t value);

struct InputEvent {
    enum class Kind { Stopped, Silent, Back };
    QString device;
    Kind kind = Kind::Stopped;

    bool operator==(const InputEvent&) const = default;
};

// What a change of the input's state from `before` to `now` tells, if anything.
std::optional<InputEvent::Kind> inputEventBetween(InputState before, InputState now);

// The pane lines.
QString inputNotStartedLine(const QString& device);
QString inputWithoutServerLine(const QString& device);
// Why the input menu holds only the sound card's and JACK's inputs.
QString menuWithoutServerLine();
QString inputEventLine(const InputEvent& event);
