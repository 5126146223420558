#include "decoding/InputTrouble.h"

InputState inputStateFromByte(std::uint8_t value) {
    return value <= std::uint8_t(InputState::Stopped) ? InputState(value) : InputState::None;
}

SoundServer soundServerFromByte(std::uint8_t value) {
    return value <= std::uint8_t(SoundServer::None) ? SoundServer(value) : SoundServer::Unknown;
}

std::optional<InputEvent::Kind> inputEventBetween(InputState before, InputState now) {
    if (now == before)
        return std::nullopt;
    switch (now) {
    case InputState::Stopped:
        return InputEvent::Kind::Stopped;
    case InputState::Silent:
        // An input opened again after it stopped is silent until its first
        // audio: that is no news.
        if (before == InputState::Stopped)
            return std::nullopt;
        return InputEvent::Kind::Silent;
    case InputState::Running:
        if (before == InputState::None)
            return std::nullopt;
        return InputEvent::Kind::Back;
    case InputState::None:
        break;
    }
    return std::nullopt;
}

QString inputNotStartedLine(const QString& device) {
    return QStringLiteral("Sound input \"%1\" could not be started").arg(device);
}

QString inputWithoutServerLine(const QString& device) {
    return QStringLiteral("Sound input \"%1\" waits: no sound server answers")
        .arg(device);
}

QString menuWithoutServerLine() {
    return QStringLiteral("No sound server (PulseAudio or PipeWire) answers: the Input menu lists only ALSA and JACK "
                          "devices");
}

QString inputEventLine(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::Stopped:
        return QStringLiteral("Sound input \"%1\" stopped").arg(event.device);
    case InputEvent::Kind::Silent:
        return QStringLiteral("Sound input \"%1\" delivers no audio").arg(event.device);
    case InputEvent::Kind::Back:
        return QStringLiteral("Sound input \"%1\" delivers audio again").arg(event.device);
    }
    return {};
}
