// A sound server that is not there, or stalled, when the library first lists
// its devices: its sources are listed by themselves once it answers, the
// status block tells that the list changed and whether a server answers, and
// a source started then decodes the message played since the server came up
// (the time to its first character is printed); so is a source that comes
// while the server runs. The daemon is this test's own.
//   library_late_server_test DIR START-SCRIPT STOP-SCRIPT
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "LiveTestSupport.h"
#include "TestMessages.h"
#include "WavFile.h"
#include "vuzozedeverizi.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool serverIs(std::uint8_t state) { return statusByte(0, VZ_STATUS_SERVER) == state; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    OwnDaemon daemon(argv[1], argv[2], argv[3], {"kestrun_late=Late Receiver"});
    const std::string monitor = monitorOf("Late Receiver");
    daemon.stop();  // none runs yet where the library looks for it
    useFixtureDaemon(daemon.dir());
    // The daemon's client configuration comes with it; until then no client may start a server of its own.
    const std::filesystem::path clientConfig = daemon.dir().string() + "-client.conf";
    std::ofstream(clientConfig) << "autospawn = no\n";
    const struct RemovedAtEnd {
        std::filesystem::path path;
        ~RemovedAtEnd() { std::filesystem::remove(path); }
    } removed{clientConfig};
    setenv("PULSE_CLIENTCONFIG", clientConfig.c_str(), 1);

    expect(inputDeviceNamed(monitor) < 0, "without a server its sources are not listed");
    expect(waitUntil([] { return serverIs(VZ_SERVER_NONE); }, std::chrono::seconds(10)), "no server answers, says the status");
    const std::uint16_t before = deviceListChanges();

    // The server starts, and a message is played into it at once.
    const TestMessage message = makeTestMessage("LS01", "DECODED FROM A SERVER THAT STARTED LATE", 48000.0);
    if (!daemon.start()) {
        std::fprintf(stderr, "the test's own PulseAudio daemon did not start\n");
        return 1;
    }
    const Clock::time_point serverUp = Clock::now();
    if (fixtureMissing(daemon.dir())) return kSkipExitCode;
    const std::string wav = (daemon.dir().parent_path() / (daemon.dir().filename().string() + "-message.wav")).string();
    expect(writeWav(wav, message.samples, 1, 48000), "the message is written");
    const pid_t player = spawn({"paplay", "--device=kestrun_late", wav});

    std::int64_t device = -1;
    expect(waitUntil([&] { return deviceListChanges() != before; }, std::chrono::seconds(20)),
           "the status tells that the device list changed");
    const double listedAfter = secondsSince(serverUp);
    device = inputDeviceNamed(monitor);
    expect(device >= 0, "the server's sources are listed by themselves");
    expect(serverIs(VZ_SERVER_ANSWERS), "a server answers, says the status");
    std::vector<std::uint8_t> block(1024);
    expect(CreateSitorBBackgroundThread(block.data(), 1, 0) == 0, "threads start");
    SetSitorBCenterFrequency(0, 0, 30, 8, kTestCentreHz + VZ_CENTRE_OFFSET_HZ);
    expect(device >= 0 && StartSitorBSoundInput(device, 0, 0) == 0, "its source starts");
    DecodedText text(0);
    double firstCharacter = -1;
    waitUntil(
        [&] {
            const bool whole = text.holds(message.printed);
            if (firstCharacter < 0 && !text.text().empty()) firstCharacter = secondsSince(serverUp);
            return whole;
        },
        std::chrono::seconds(60));
    expect(text.text().find(message.printed) != std::string::npos, "the message played since the server came up is decoded");
    expect(exitedCleanly(player), "paplay played the message");
    std::filesystem::remove(wav);
    std::printf("after the server started: its sources listed in %.2f s, the first character decoded in %.2f s\n",
                listedAfter, firstCharacter);

    // A receiver plugged in while the server runs is listed by itself too.
    const std::uint16_t beforePlugging = deviceListChanges();
    expect(exitedCleanly(spawn({"pactl", "load-module", "module-null-sink", "sink_name=kestrun_plugged",
                                "sink_properties=\"device.description='Plugged Receiver'\""})),
           "a sink is added");
    expect(waitUntil([&] { return deviceListChanges() != beforePlugging && inputDeviceNamed(monitorOf("Plugged Receiver")) >= 0; },
                     std::chrono::seconds(20)),
           "its monitor is listed by itself");
    expect(QuitSitorBStuff() == 0, "quit");

    // A stalled server at the first listing: left out within the limit, listed once it goes on.
    const pid_t pid = daemon.pid();
    expect(pid > 0 && kill(pid, SIGSTOP) == 0, "the server is stopped");
    const Clock::time_point listing = Clock::now();
    expect(inputDeviceNamed(monitor) < 0, "the stalled server's sources are left out");
    const double listedIn = secondsSince(listing);
    expect(listedIn < 4.0, "the list comes within its limit (" + std::to_string(listedIn) + " s)");
    expect(takeSyslog().find("the sound server's sources are left out of the device list") != std::string::npos,
           "what was left out is told");
    kill(pid, SIGCONT);
    expect(waitUntil([&] { return inputDeviceNamed(monitor) >= 0; }, std::chrono::seconds(20)),
           "its sources are listed once it goes on");
    expect(serverIs(VZ_SERVER_ANSWERS), "and it answers, says the status");
    expect(QuitSitorBStuff() == 0, "quit");
    return failureCount() ? 1 : 0;
}
