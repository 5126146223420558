// How long library calls take while the sound server stalls: a private
// PulseAudio daemon is stopped (SIGSTOP) for a while under a running input,
// and the calls the window makes are timed meanwhile: every tick's polling of
// two decoders (four times a second), the diagnostic text (once a second),
// a start on another source of the stalled server, and a stop.
// Prints the longest call of each kind (goal: none above 1 s, the polling
// below 200 ms).
//   bench_server_stall [stall seconds]
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "LiveTestSupport.h"
#include "vuzozedeverizi.h"

namespace {

using Clock = std::chrono::steady_clock;

class Longest {
public:
    template <class Call>
    void time(const std::string& name, Call call) {
        const auto start = Clock::now();
        call();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        longest_[name] = std::max(longest_[name], seconds);
    }
    void print() const {
        for (const auto& [name, seconds] : longest_) std::printf("  %-28s %6.3f s\n", name.c_str(), seconds);
    }

private:
    std::map<std::string, double> longest_;
};

}  // namespace

int main(int argc, char** argv) {
    const double stallSeconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::filesystem::path dir = "/tmp/kestrun-stall-" + std::to_string(getpid());
    if (!exitedCleanly(spawn({KESTRUN_PULSE_FIXTURE_START, dir.string(), "kestrun_a=Stall A", "kestrun_b=Stall B"})) ||
        fixtureMissing(dir)) {
        std::fprintf(stderr, "no private PulseAudio daemon\n");
        return 1;
    }
    useFixtureDaemon(dir);
    const std::int64_t running = inputDeviceNamed(monitorOf("Stall A")), other = inputDeviceNamed(monitorOf("Stall B"));
    std::vector<std::uint8_t> block(1024);
    CreateSitorBBackgroundThread(block.data(), 2, 0);
    StartSitorBSoundInput(running, 0, 0);
    const pid_t daemon = fixtureDaemon(dir);

    Longest longest;
    std::vector<char> text(50000), log(VZ_SYSLOG_BYTES);
    std::uint8_t total[VZ_STATUS_BYTES], position[VZ_STATUS_BYTES], status[VZ_STATUS_BYTES], tone[VZ_TONE_DATA_BYTES];
    kill(daemon, SIGSTOP);
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(stallSeconds));
    // The server goes on after the stall whatever the calls do meanwhile.
    std::thread server([&] {
        std::this_thread::sleep_until(end);
        kill(daemon, SIGCONT);
    });
    // The user chooses the other source during the stall, on the window's thread.
    std::thread chooser([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        longest.time("StartSitorBSoundInput", [&] { StartSitorBSoundInput(other, 1, 0); });
        longest.time("StopSitorBSoundInput", [&] { StopSitorBSoundInput(1); });
    });
    Longest polling;
    for (int tick = 0; Clock::now() < end; ++tick) {
        for (int d = 0; d < 2; ++d) {
            polling.time("GetAcarsInputVolume", [&] { GetAcarsInputVolume(d); });
            polling.time("ReadAcarsDecodeText", [&] { ReadAcarsDecodeText(text.data(), 50000, d); });
            polling.time("GetSitorBStatus", [&] { GetSitorBStatus(d, total, position, status); });
            polling.time("GetSitorBToneData", [&] { GetSitorBToneData(d, tone); });
            polling.time("SetSitorBAGCOffset", [&] { SetSitorBAGCOffset(d, 0.0); });
        }
        if (tick % 4 == 0) longest.time("get_syslog_text", [&] { get_syslog_text(log.data()); });
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    server.join();
    chooser.join();
    std::printf("longest calls during a %.0f s stall of the sound server:\n", stallSeconds);
    longest.print();
    polling.print();
    QuitSitorBStuff();
    exitedCleanly(spawn({KESTRUN_PULSE_FIXTURE_STOP, dir.string()}));
    return 0;
}
