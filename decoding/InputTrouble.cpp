#include "decoding/InputTrouble.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

const QString kDevicePrefix = QStringLiteral("sound input device '");

constexpr std::array<std::pair<const char*, InputEvent::Kind>, 3> kEndings{{
    {"' stopped", InputEvent::Kind::Stopped},
    {"' delivers no audio", InputEvent::Kind::Silent},
    {"' delivers audio again", InputEvent::Kind::Back},
}};

}  // namespace

std::vector<InputEvent> inputEventsIn(const QString& diagnosticText) {
    std::vector<InputEvent> events;
    for (const QString& line : diagnosticText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype start = line.indexOf(kDevicePrefix);
        if (start < 0)
            continue;
        const QString rest = line.mid(start + kDevicePrefix.size());
        for (const auto& [ending, kind] : kEndings) {
            // The name may hold quotes itself; the event is the line's ending.
            if (rest.endsWith(QLatin1String(ending)) && rest.size() > qsizetype(qstrlen(ending))) {
                events.push_back({rest.chopped(qsizetype(qstrlen(ending))), kind});
                break;
            }
        }
    }
    return events;
}

QString inputNotStartedLine(const QString& device) {
    return QStringLiteral("Sound input \"%1\" could not be started").arg(device);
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
