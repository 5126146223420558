// The application's memory over hours of text on eight decoders, as a
// listener who leaves it running sees it. The main window (offscreen) talks to
// the scriptable stand-in of the signal library; each tick hands every decoder
// the characters a station gives in a quarter of a second (messages with
// headers and end codes between stretches of misdecoded noise), with the
// default auto-clear, header expansion, timestamps after the codes and every
// ten minutes, and a log per decoder. The clock runs with the ticks, so hours
// of text pass in minutes. Prints, at each hour, the resident memory, the
// heap that malloc holds and the part of it in use (mallinfo2; blocks that
// malloc maps one by one, which go back to the system when freed, left out).
// Target: after the first hours (the texts have reached the auto-clear length
// once) memory stays flat. With "viewed" every decoder's page is shown once at
// the start, as a listener who looks at each pane does; otherwise only the
// first page is ever shown.
//   bench_decoder_soak [hours] [characters per second] [viewed]
#include "TestLibrary.h"
#include "channels/Receiver.h"
#include "bench/HeadlessHome.h"
#include "channels/DecoderChannel.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "settings/PrefsFile.h"
#include "ui/Window1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kDecoders = 8;
constexpr int kTickMs = 250;  // the window's polling interval
// By then every pane has reached the auto-clear length once at 7 characters a second.
constexpr int kSettledHour = 3;

// The resident memory of this process in kB (VmRSS), 0 when unknown.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// What one decoder's station sends: messages of several stations and
// subjects, each followed by a stretch of noise as a decoder prints between
// broadcasts, without end.
class Station {
public:
    explicit Station(int decoder) : random_(std::mt19937::result_type(1000 + decoder)) {}

    std::string next(int characters) {
        while (pending_.size() < std::size_t(characters))
            pending_ += message() + noise();
        std::string piece = pending_.substr(0, std::size_t(characters));
        pending_.erase(0, std::size_t(characters));
        return piece;
    }

private:
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    std::string message() {
        static const char* const kSubjects = "ABCDEFGHJKL";
        static const std::array<const char*, 4> kBodies = {
            "NAVAREA I WARNING NUMBER %03d\r\nNORTH SEA. LIGHTBUOY UNLIT IN 54-%02dN 002-%02dE.\r\n",
            "GALE WARNING %d\r\nSOUTHWEST GALE FORCE 8 EXPECTED IN AREAS %02d AND %02d LATER.\r\n",
            "WEATHER FORECAST %d\r\nWIND WEST 4 TO 5. SEA MODERATE. VISIBILITY GOOD %02d %02d.\r\n",
            "SAR OPERATION %d\r\nVESSELS IN VICINITY OF 51-%02dN 001-%02dE KEEP SHARP LOOKOUT.\r\n",
        };
        char body[200];
        std::snprintf(body, sizeof body, kBodies[std::size_t(pick(int(kBodies.size())))], pick(999), pick(60),
                      pick(60));
        char header[40];
        std::snprintf(header, sizeof header, "ZCZC %c%c%02d\r\n", 'A' + pick(26), kSubjects[pick(11)], pick(100));
        std::string text = header;
        for (int repeat = 1 + pick(4); repeat > 0; --repeat)
            text += body;
        return text + "NNNN\r\n";
    }

    std::string noise() {
        static const char kLetters[] = "ETAOIN SHRDLU CMFWYP VBGKQJ XZ 0123456789*";
        std::string text;
        for (int count = 20 + pick(400); count > 0; --count)
            text += kLetters[pick(int(sizeof kLetters) - 1)];
        return text + "\r\n";
    }

    std::mt19937 random_;
    std::string pending_;
};

}  // namespace

int main(int argc, char** argv) {
    const HeadlessHome home;
    QApplication app(argc, argv);
    const int hours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
    const double perSecond = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 7.0;
    const bool everyPageViewed = argc > 3 && std::string(argv[3]) == "viewed";

    SettingsStore settings;
    applyPrefsDefaults(settings);
    settings.prefsNumDecoders = kDecoders;
    settings.prefsDecodeStartCode = true;
    settings.prefsTimestampStartCode = true;
    settings.prefsDatePrintInterval = 10;
    SignalLibrary library{QStringLiteral(KESTRUN_TESTLIB_PATH)};
    FixedUtcClock clock{QDateTime(QDate(2026, 12, 12), QTime(0, 0), Qt::UTC)};
    const ColourPicker noPicker;  // no colour is chosen here
    Window1 window(library, clock, settings, noPicker);
    window.Event_Open();

    const QTemporaryDir logFolder;
    std::vector<Station> stations;
    for (int d = 0; d < kDecoders; ++d) {
        DecoderChannel& channel = window.receiver().channel(d);
        QStringList rows = channel.InputRows();
        rows.prepend(QStringLiteral("Receiver %1").arg(d + 1));
        channel.ShowDeviceRows(rows, 0, false, {});  // a named input: timestamps name it
        channel.SetFrequencyLabel(QStringLiteral("518 kHz %1").arg(d + 1));
        channel.StartLog(logFolder.path());
        stations.emplace_back(d);
    }
    for (int d = everyPageViewed ? kDecoders - 1 : 0; d >= 0; --d) {
        window.TabPanel1()->setCurrentIndex(d);
        QCoreApplication::processEvents();
    }

    std::printf("%d decoders, %.1f characters a second each, auto-clear at %lld characters, %d h of text, %s\n",
                kDecoders, perSecond, static_cast<long long>(settings.prefsAutoClearLength), hours,
                everyPageViewed ? "every page viewed once" : "the first page shown");
    std::printf("hour  RSS MB  heap held MB  heap in use MB  characters in the panes  seconds taken\n");
    const auto report = [&](int hour, qint64 seconds) {
        const struct mallinfo2 heap = mallinfo2();
        qsizetype shown = 0;
        for (int d = 0; d < kDecoders; ++d)
            shown += window.receiver().channel(d).Text().size();
        constexpr double kMB = 1024.0 * 1024.0;
        std::printf("%4d  %6.1f  %12.1f  %14.1f  %23lld  %13lld\n", hour, double(residentKb()) / 1024.0,
                    double(heap.arena) / kMB, double(heap.uordblks) / kMB,
                    static_cast<long long>(shown), static_cast<long long>(seconds));
        std::fflush(stdout);
    };

    QElapsedTimer taken;
    taken.start();
    report(0, 0);
    const int ticksPerHour = 3600 * 1000 / kTickMs;
    std::array<double, kDecoders> owed{};
    long settledKb = 0;
    for (int hour = 1; hour <= hours; ++hour) {
        for (int tick = 0; tick < ticksPerHour; ++tick) {
            testlib_Reset();  // the stand-in keeps every call; forget them
            for (int d = 0; d < kDecoders; ++d) {
                owed[std::size_t(d)] += perSecond * kTickMs / 1000.0;
                const int characters = int(owed[std::size_t(d)]);
                owed[std::size_t(d)] -= characters;
                const std::string text = stations[std::size_t(d)].next(characters);
                testlib_QueueText(d, text.data(), std::int64_t(text.size()));
            }
            clock.advanceMilliseconds(kTickMs);
            window.receiver().Timer1_Action();
            if (tick % (1000 / kTickMs) == 0)
                window.receiver().Timer1Second_Action();
            QCoreApplication::processEvents();
        }
        report(hour, taken.elapsed() / 1000);
        if (hour == kSettledHour)
            settledKb = residentKb();
    }
    if (hours > kSettledHour)
        std::printf("resident memory from hour %d to hour %d: %+.1f MB\n", kSettledHour, hours,
                    double(residentKb() - settledKb) / 1024.0);
    for (int d = 0; d < kDecoders; ++d)
        window.receiver().channel(d).StopLog();
    library.QuitSitorBStuff();
    return 0;
}
