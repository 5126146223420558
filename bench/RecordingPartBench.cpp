// Peak memory and the window's longest stall while a one-hour part of a
// 192 kHz stereo 16-bit recording is read, converted and handed to the real
// signal library, through the main window's queue and polling timer as the
// "Decode Audio File..." command leaves it. A probe timer on the window's
// thread fires every 5 ms; its longest gap beyond 5 ms is the stall. The
// recording (2.76 GB) is written sparse into a temporary folder.
// Targets: peak memory below 1 GB; no stall the clock could show.
//   bench_recording_part [folder for the recording]
#include "bench/HeadlessHome.h"
#include "common/UtcClock.h"
#include "decoding/SignalLibrary.h"
#include "settings/PrefsFile.h"
#include "ui/Window1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

namespace {

using State = messages::RecordingQueue::State;

constexpr std::uint32_t kRate = 192000;
constexpr std::uint16_t kChannels = 2;
constexpr std::uint64_t kDataBytes = std::uint64_t(kRate) * 3600 * kChannels * 2;

void put(std::vector<char>& bytes, std::size_t at, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + std::size_t(i)] = char(value >> (8 * i));
}

bool writeRecording(const QString& path) {
    std::vector<char> h(44, 0);
    std::copy_n("RIFF", 4, h.begin());
    put(h, 4, 36 + kDataBytes, 4);
    std::copy_n("WAVEfmt ", 8, h.begin() + 8);
    put(h, 16, 16, 4);
    put(h, 20, 1, 2);
    put(h, 22, kChannels, 2);
    put(h, 24, kRate, 4);
    put(h, 28, std::uint64_t(kRate) * kChannels * 2, 4);
    put(h, 32, kChannels * 2, 2);
    put(h, 34, 16, 2);
    std::copy_n("data", 4, h.begin() + 36);
    put(h, 40, kDataBytes, 4);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(h.data(), qint64(h.size())) == 44 &&
           file.resize(qint64(44 + kDataBytes));
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    const HeadlessHome home;
    QApplication app(argc, argv);
    QTemporaryDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/kestrun-bench-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/kestrun-bench-XXXXXX"));
    const QString recording = folder.filePath(QStringLiteral("hour-192k-stereo.wav"));
    if (!folder.isValid() || !writeRecording(recording)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(recording));
        return 1;
    }

    SettingsStore settings;
    applyPrefsDefaults(settings);
    settings.prefsNumDecoders = 1;
    SignalLibrary library{QStringLiteral(KESTRUN_LIBRARY_PATH)};
    const SystemUtcClock clock;
    const ColourPicker noPicker;  // no colour is chosen here
    Window1 window(library, clock, settings, noPicker);
    window.Event_Open();
    messages::RecordingQueue& queue = window.receiver().recordings().queue();
    const double before = peakMegabytes();

    QElapsedTimer elapsed;
    QElapsedTimer sinceProbe;
    qint64 longestGap = 0;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceProbe.restart());
        // Done once the library plays the part: it has copied what it keeps.
        if (queue.state() == State::Playing || (elapsed.elapsed() > 5000 && queue.state() == State::Idle))
            app.quit();
    });
    queue.append({recording});
    elapsed.start();
    sinceProbe.start();
    probe.start();
    app.exec();
    const qint64 handOverMs = elapsed.elapsed();
    library.AbortSitorBRecordingDecode(0);

    std::printf("one-hour part, 192 kHz stereo 16-bit (%.2f GB on disk)\n", double(kDataBytes) / 1e9);
    std::printf("state when done          %s\n", queue.state() == State::Playing ? "playing" : "not playing");
    std::printf("queued to playing        %lld ms\n", static_cast<long long>(handOverMs));
    std::printf("peak memory before       %.0f MB\n", before);
    std::printf("peak memory              %.0f MB (target below 1024 MB)\n", peakMegabytes());
    std::printf("longest window stall     %lld ms beyond the 5 ms probe period\n",
                static_cast<long long>(std::max<qint64>(0, longestGap - 5)));
    library.QuitSitorBStuff();
    return queue.state() == State::Playing ? 0 : 1;
}
