#include "decoding/LibraryLog.h"

#include <QString>

Q_LOGGING_CATEGORY(lcLibrary, "kestrun.library", QtInfoMsg)

namespace {

// A line of ALSA or JACK passed on by the library: "<UTC time> ALSA: ...".
bool isSoundSystemChatter(QStringView line) {
    const qsizetype timeEnd = line.indexOf(u" UTC ");
    const QStringView message = timeEnd >= 0 ? line.mid(timeEnd + 5) : line.mid(line.indexOf(u' ') + 1);
    return message.startsWith(u"ALSA: ") || message.startsWith(u"JACK: ");
}

}  // namespace

void logLibraryText(const char* text, std::int64_t length, bool startUp) {
    if (text == nullptr || length <= 0)
        return;
    const QString all = QString::fromUtf8(text, qsizetype(length));
    for (const QStringView line : QStringView(all).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (startUp || isSoundSystemChatter(line))
            qCDebug(lcLibrary).noquote() << line;
        else
            qCInfo(lcLibrary).noquote() << line;
    }
}
