// A capture device that stops delivering audio while a decoder listens to it
// (its null sink is suspended in the private PulseAudio daemon) is reported in
// the diagnostic text, and so is its audio coming back. Once it is gone (the
// sink unloaded) the input is reported stopped, once, rather than moved to
// another source; a sink of the same name loaded again is taken up again by
// itself. Once gone for good, opening it again fails with a report. Nothing
// crashes. The sink is the test's own: loaded at its start and gone at its end
// whatever happens, so that the test runs again at once on the same daemon.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "LiveTestSupport.h"
#include "vuzozedeverizi.h"

namespace {

const std::string sink = "kestrun_gone";
const std::string unload = "for module in $(pactl list short modules | awk '/sink_name=" + sink +
                           "/ {print $1}'); do pactl unload-module $module || exit 1; done";

// Unloads the sink on every way out of the test, and any left by a run that was killed.
struct OwnSink {
    OwnSink() { exitedCleanly(spawn({"sh", "-c", unload})); }
    ~OwnSink() { exitedCleanly(spawn({"sh", "-c", unload})); }
    bool load() const {
        return exitedCleanly(spawn({"pactl", "load-module", "module-null-sink", "sink_name=" + sink, "rate=48000",
                                    "channels=2", "sink_properties=\"device.description='Vanishing Receiver'\""}));
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    if (fixtureMissing(argv[1])) return kSkipExitCode;

    const OwnSink ownSink;
    expect(ownSink.load(), "the sink is loaded");
    const std::string monitor = monitorOf("Vanishing Receiver");
    const std::int64_t device = inputDeviceNamed(monitor);
    expect(device >= 0, "the device is listed");
    if (failureCount()) return 1;
    std::vector<std::uint8_t> block(1024);
    expect(StartSitorBSoundInput(device, 0, 0) == 0, "input starts");
    expect(CreateSitorBBackgroundThread(block.data(), 1, 0) == 0, "threads start");
    std::string log = takeSyslog();

    expect(exitedCleanly(spawn({"pactl", "suspend-sink", sink, "1"})), "the sink is suspended");
    const auto reported = [&](const std::string& what) { return log.find("'" + monitor + "' " + what) != std::string::npos; };
    // Until the event has been reported `times` times.
    const auto waitFor = [&](const std::string& what, std::size_t times = 1) {
        return waitUntil(
            [&] {
                log += takeSyslog();
                return occurrences(log, "'" + monitor + "' " + what) >= times;
            },
            std::chrono::seconds(30));
    };
    expect(waitFor("delivers no audio"), "the silent device is reported");
    expect(GetAcarsInputVolume(0) == 0, "the decoder is silent");
    expect(exitedCleanly(spawn({"pactl", "suspend-sink", sink, "0"})), "the sink is resumed");
    expect(waitFor("delivers audio again"), "the device delivering again is reported");

    expect(exitedCleanly(spawn({"sh", "-c", unload})), "the sink is unloaded");
    expect(waitFor("stopped"), "the vanished device is reported stopped");

    // Loaded again under the same name, the sink is taken up again without a new start.
    expect(ownSink.load(), "the sink is loaded again");
    expect(waitFor("delivers audio again", 2), "the input is taken up again");
    expect(occurrences(log, "'" + monitor + "' stopped") == 1, "the stop was reported once");
    expect(occurrences(log, "'" + monitor + "' delivers no audio") == 1, "a stopped input was not reported again as silent");

    expect(exitedCleanly(spawn({"sh", "-c", unload})), "the sink is unloaded again");
    expect(waitFor("stopped", 2), "and reported stopped again");
    expect(StopSitorBSoundInput(0) == 0, "input stops");
    expect(StartSitorBSoundInput(device, 0, 0) < 0, "the vanished device cannot be started again");
    log += takeSyslog();
    expect(reported("could not be opened"), "the failed open is reported");
    expect(QuitSitorBStuff() == 0, "quit");
    std::printf("diagnostic text:\n%s\n", log.c_str());
    return failureCount() ? 1 : 0;
}
