// The main window's longest tick while a decoder delivers one line of
// 20,000 characters with no line break, as a station that leaves out its
// line ends or a misdecoded stretch would. Each tick hands the pane what one
// poll brings, scrolls it to the end and lets the window lay out and paint,
// as the polling timer does. Prints the longest and the total time of the
// ticks for a few tick sizes: a live decoder brings a few characters a
// tick, a recording decoded faster than real time some hundreds.
// Target: no tick longer than 100 ms.
//   bench_long_line [characters]
#include "bench/HeadlessHome.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "settings/PrefsFile.h"
#include "ui/DecodeTextArea.h"
#include "ui/UserHints.h"
#include "ui/Window1.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Letters, figures and blanks as a misdecoded stretch gives them, never a line end.
QString longLine(int characters) {
    static const QString alphabet = QStringLiteral("ETAOIN SHRDLU CMFWYP VBGKQJ XZ 0123456789 ");
    QString line;
    line.reserve(characters);
    for (int i = 0; i < characters; ++i)
        line += alphabet[(i * 7) % alphabet.size()];
    return line;
}

struct Ticks {
    qint64 longestMs = 0;
    qint64 totalMs = 0;
};

Ticks deliver(Window1& window, const QString& line, int perTick) {
    window.EditClearAllDecodes_Action();
    QCoreApplication::processEvents();
    Ticks ticks;
    QElapsedTimer tick;
    for (qsizetype at = 0; at < line.size(); at += perTick) {
        tick.start();
        window.receiver().channel(0).WriteDecodedText(line.mid(at, perTick));
        scrollTextAreaToEnd(window.tab(0).controls().TextAreaDecode);
        QCoreApplication::processEvents();
        const qint64 ms = tick.elapsed();
        ticks.longestMs = std::max(ticks.longestMs, ms);
        ticks.totalMs += ms;
    }
    return ticks;
}

}  // namespace

int main(int argc, char** argv) {
    const HeadlessHome home;
    QApplication app(argc, argv);
    const int characters = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;

    SettingsStore settings;
    applyPrefsDefaults(settings);
    settings.prefsNumDecoders = 1;
    settings.prefsAutoScrollMessagesWindows = true;
    SignalLibrary library{QStringLiteral(KESTRUN_LIBRARY_PATH)};
    const SystemUtcClock clock;
    const ColourPicker noPicker;  // no colour is chosen here
    Window1 window(library, clock, settings, noPicker);
    window.Event_Open();

    const QString line = longLine(characters);
    std::printf("one line of %d characters without a line break\n", characters);
    bool met = true;
    for (const int perTick : {3, 50, 500, characters}) {
        const Ticks ticks = deliver(window, line, perTick);
        std::printf("%6d characters a tick: longest tick %5lld ms, all ticks %6lld ms\n", perTick,
                    static_cast<long long>(ticks.longestMs), static_cast<long long>(ticks.totalMs));
        met = met && ticks.longestMs <= 100;
    }
    std::printf("target: no tick longer than 100 ms: %s\n", met ? "met" : "NOT met");
    library.QuitSitorBStuff();
    return met ? 0 : 1;
}
