// The sound server dying under running inputs: two decoders take the left
// and right channel of one monitor of a PulseAudio daemon of this test's own
// (so no other test loses its server), and the daemon is killed. The input
// is reported stopped once, the device list falls back to PortAudio's
// devices quietly, and nothing crashes.
//   library_server_loss_test DIR START-SCRIPT STOP-SCRIPT
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "LiveTestSupport.h"
#include "vuzozedeverizi.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::filesystem::path dir = argv[1];
    const std::string startScript = argv[2], stopScript = argv[3];
    if (!exitedCleanly(spawn({startScript, dir.string(), "kestrun_loss=Loss Receiver"}))) {
        std::fprintf(stderr, "the test's own PulseAudio daemon did not start\n");
        return 1;
    }
    if (fixtureMissing(dir)) return kSkipExitCode;
    useFixtureDaemon(dir);

    const std::string monitor = monitorOf("Loss Receiver");
    const std::int64_t device = inputDeviceNamed(monitor);
    expect(device >= 0, "the monitor is listed");
    std::vector<std::uint8_t> block(1024);
    if (device >= 0) {
        expect(StartSitorBSoundInput(device, 0, 0) == 0, "decoder 0 starts on the left channel");
        expect(StartSitorBSoundInput(device, 1, 1) == 0, "decoder 1 starts on the right channel");
        expect(CreateSitorBBackgroundThread(block.data(), 2, 0) == 0, "threads start");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::string log = takeSyslog();

        // The fixture records the pid of the timeout command; the daemon is its child.
        pid_t guard = 0, daemon = 0;
        std::ifstream(dir / "daemon.pid") >> guard;
        const std::string children = "/proc/" + std::to_string(guard) + "/task/" + std::to_string(guard) + "/children";
        std::ifstream(children) >> daemon;
        expect(daemon > 0 && kill(daemon, SIGKILL) == 0, "the daemon is killed");
        const std::string stopped = "'" + monitor + "' stopped";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (log.find(stopped) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            log += takeSyslog();
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));  // longer than the silence report takes
        log += takeSyslog();
        expect(occurrences(log, stopped) == 1, "the input is reported stopped, once");
        expect(occurrences(log, "'" + monitor + "' delivers no audio") == 0, "and not as silent besides");
        expect(GetAcarsInputVolume(0) >= 0 && GetAcarsInputVolume(1) >= 0, "the decoders still answer");

        for (int d = 0; d < 2; ++d) expect(StopSitorBSoundInput(d) == 0, "input stops");
        expect(inputDeviceNamed(monitor) < 0, "without a server its sources are no longer listed");
        std::printf("diagnostic text without ALSA and JACK lines:\n");
        log += takeSyslog();
        std::size_t from = 0;
        for (std::size_t end; (end = log.find('\n', from)) != std::string::npos; from = end + 1) {
            const std::string line = log.substr(from, end - from);
            if (line.find(" ALSA: ") == std::string::npos && line.find(" JACK: ") == std::string::npos)
                std::printf("%s\n", line.c_str());
        }
    }
    expect(QuitSitorBStuff() == 0, "quit");
    spawn({stopScript, dir.string()});
    return failureCount() ? 1 : 0;
}
