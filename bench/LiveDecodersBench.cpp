// CPU cost of eight live decoders on the real capture path: a private
// PulseAudio daemon holds eight null sinks, pacat plays a 48 kHz SITOR-B
// signal into each in real time (standing in for the receivers' programs),
// and decoder d listens to the monitor of sink d through the library's
// sound-server back end, polled as the application does: the decoders four
// times a second, the diagnostic text once.
// Prints this process's CPU time per second of audio, as a share of one core
// (target: below 5 %); the daemon and the players are not counted.
//   bench_live_decoders [seconds]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "LiveTestSupport.h"
#include "SitorBModulator.h"
#include "vuzozedeverizi.h"

namespace {

constexpr int kRate = 48000;
constexpr int kDecoders = VZ_MAX_DECODERS;
constexpr double kCentreHz = 1700.0;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The signal for the whole run: the message again and again.
bool writeSignal(const std::filesystem::path& file, double seconds) {
    namespace t = sitorb::test;
    t::SignalOptions options;
    options.sampleRate = kRate;
    options.centreHz = kCentreHz;
    options.snrDb = 20.0;
    const std::string text = t::messageText("ZA01", "BENCHMARK OF EIGHT LIVE DECODERS, THE QUICK BROWN FOX 0123456789");
    const std::vector<std::int16_t> message = t::modulate(t::transmissionWords(text, 5.0, 5.0), options);
    std::ofstream out(file, std::ios::binary);
    for (std::size_t written = 0; written < static_cast<std::size_t>(seconds * kRate); written += message.size())
        out.write(reinterpret_cast<const char*>(message.data()), static_cast<std::streamsize>(2 * message.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const std::filesystem::path dir = "/tmp/kestrun-bench-" + std::to_string(getpid());
    std::vector<std::string> start = {KESTRUN_PULSE_FIXTURE_START, dir.string()};
    for (int d = 0; d < kDecoders; ++d) start.push_back("kestrun_bench" + std::to_string(d) + "=Bench Receiver " + std::to_string(d));
    if (!exitedCleanly(spawn(start)) || fixtureMissing(dir)) {
        std::fprintf(stderr, "no private PulseAudio daemon: the benchmark needs pulseaudio and pulseaudio-utils\n");
        return 1;
    }
    useFixtureDaemon(dir);
    const std::filesystem::path signalFile = dir / "signal.raw";

    int status = 0;
    std::vector<std::vector<std::uint8_t>> display(kDecoders, std::vector<std::uint8_t>(VZ_DISPLAY_BUFFER_BYTES));
    for (int d = 0; d < kDecoders && status == 0; ++d) {
        SetSitorBAudioDisplayBuf(display[d].data(), d);
        const std::int64_t device = inputDeviceNamed(monitorOf("Bench Receiver " + std::to_string(d)));
        if (device < 0 || StartSitorBSoundInput(device, d, 0) != 0) {
            std::fprintf(stderr, "decoder %d: its monitor cannot be started\n", d);
            status = 1;
        }
    }
    std::vector<std::uint8_t> block(1024);
    if (status == 0 && (!writeSignal(signalFile, seconds + 3.0) || CreateSitorBBackgroundThread(block.data(), kDecoders, 0) != 0))
        status = 1;
    if (status == 0) {
        SetSitorBCenterFrequency(0, 0, 30, 8, kCentreHz + VZ_CENTRE_OFFSET_HZ);
        std::vector<pid_t> players;
        for (int d = 0; d < kDecoders; ++d)
            players.push_back(spawn({"pacat", "--playback", "--device=kestrun_bench" + std::to_string(d), "--raw",
                                     "--format=s16le", "--rate=48000", "--channels=1", signalFile.string()}));

        std::size_t characters = 0;
        std::vector<char> text(VZ_DISPLAY_BUFFER_BYTES);
        std::vector<char> syslog(VZ_SYSLOG_BYTES);
        std::uint8_t total[VZ_STATUS_BYTES], position[VZ_STATUS_BYTES], statusBlock[VZ_STATUS_BYTES], tone[VZ_TONE_DATA_BYTES];
        const auto poll = [&](double forSeconds) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(forSeconds);
            auto next = std::chrono::steady_clock::now();
            for (int tick = 0; next < end; ++tick) {
                for (int d = 0; d < kDecoders; ++d) {
                    GetAcarsInputVolume(d);
                    const std::int64_t n = ReadAcarsDecodeText(text.data(), static_cast<std::int64_t>(text.size()), d);
                    if (n > 0) characters += static_cast<std::size_t>(n);
                    GetSitorBStatus(d, total, position, statusBlock);
                    GetSitorBToneData(d, tone);
                }
                if (tick % 4 == 0) get_syslog_text(syslog.data());  // the diagnostic text once a second
                next += std::chrono::milliseconds(250);
                std::this_thread::sleep_until(next);
            }
        };
        // Not measured: the first second, in which the filters for the rate are designed.
        poll(1.0);
        characters = 0;
        const double cpuBefore = cpuSeconds();
        poll(seconds);
        const double cpu = cpuSeconds() - cpuBefore;
        QuitSitorBStuff();
        for (pid_t player : players) exitedCleanly(player);
        std::printf("8 live decoders on PulseAudio monitors at 48 kHz: %.2f s CPU for %.1f s of audio = %.2f %% of one core "
                    "(target < 5 %%); %zu characters decoded\n", cpu, seconds, 100.0 * cpu / seconds, characters);
    }
    exitedCleanly(spawn({KESTRUN_PULSE_FIXTURE_STOP, dir.string()}));
    return status;
}
