// A capture device that stops delivering audio while a decoder listens to it
// (its null sink is suspended in the private PulseAudio daemon) is reported in
// the diagnostic text; once it is gone (the sink unloaded; PulseAudio moves the
// open stream elsewhere) opening it again fails with a report. Nothing crashes.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "LiveTestSupport.h"
#include "vuzozedeverizi.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    if (fixtureMissing(argv[1])) return kSkipExitCode;

    const std::string sink = "kestrun_gone";
    const std::int64_t device = inputDeviceNamed(sink);
    expect(device >= 0, "the device is listed");
    if (failureCount()) return 1;
    std::vector<std::uint8_t> block(1024);
    expect(StartSitorBSoundInput(device, 0, 0) == 0, "input starts");
    expect(CreateSitorBBackgroundThread(block.data(), 1, 0) == 0, "threads start");
    std::string log = takeSyslog();

    expect(exitedCleanly(spawn({"pactl", "suspend-sink", sink, "1"})), "the sink is suspended");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto reported = [&] { return log.find("'" + sink + "' delivers no audio") != std::string::npos; };
    while (!reported() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        log += takeSyslog();
    }
    expect(reported(), "the silent device is reported");
    expect(GetAcarsInputVolume(0) == 0, "the decoder is silent");

    expect(exitedCleanly(spawn({"sh", "-c", "pactl unload-module $(pactl list short modules | awk '/sink_name=" + sink + "/ {print $1}')"})),
           "the sink is unloaded");
    expect(StopSitorBSoundInput(0) == 0, "input stops");
    expect(StartSitorBSoundInput(device, 0, 0) < 0, "the vanished device cannot be started again");
    log += takeSyslog();
    expect(log.find("'" + sink + "' could not be opened") != std::string::npos, "the failed open is reported");
    expect(QuitSitorBStuff() == 0, "quit");
    std::printf("diagnostic text:\n%s\n", log.c_str());
    return failureCount() ? 1 : 0;
}
