// An input chosen again while the sound server stalls (SIGSTOP): the start
// gives up within its short limit, and the input comes back by itself once
// the server goes on, decoding a message played then; a quit meanwhile does
// not wait for the server. The daemon is this test's own.
//   library_start_during_stall_test DIR START-SCRIPT STOP-SCRIPT
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "LiveTestSupport.h"
#include "TestMessages.h"
#include "WavFile.h"
#include "vuzozedeverizi.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    OwnDaemon daemon(argv[1], argv[2], argv[3], {"kestrun_again=Again Receiver"});
    std::int64_t device = -1;
    if (const int failed = decodeFromOwnDaemon(daemon, "Again Receiver", device)) return failed;
    expect(waitUntil([] { return liveInputState(0) == VZ_INPUT_RUNNING; }, std::chrono::seconds(20)), "and runs");
    if (failureCount()) return 1;
    const pid_t pid = daemon.pid();

    expect(kill(pid, SIGSTOP) == 0, "the server stalls");
    const auto chosen = std::chrono::steady_clock::now();
    StopSitorBSoundInput(0);
    const std::int64_t result = StartSitorBSoundInput(device, 0, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - chosen).count();
    std::printf("choosing the input again took %.3f s\n", seconds);
    expect(seconds < 0.6, "choosing it again during the stall returns soon");
    expect(result < 0, "and tells that it could not be started");
    expect(liveInputState(0) == VZ_INPUT_STOPPED, "the input shows stopped");
    // The stall outlasts the server's own limit: the start has failed for good.
    std::string log;
    expect(waitUntil(
               [&] {
                   log += takeSyslog();
                   return log.find("could not be opened: the sound server did not answer") != std::string::npos;
               },
               std::chrono::seconds(20)),
           "the start gives up on the stalled server too");
    expect(kill(pid, SIGCONT) == 0, "the server goes on");

    const TestMessage message = makeTestMessage("SA03", "DECODED WITHOUT CHOOSING THE INPUT AGAIN", 48000.0);
    const std::string wav = (daemon.dir() / "message.wav").string();
    expect(writeWav(wav, message.samples, 1, 48000), "the message is written");
    const pid_t player = spawn({"paplay", "--device=kestrun_again", wav});
    DecodedText text(0);
    waitUntil(
        [&] {
            liveInputState(0);
            return text.holds(message.printed);
        },
        std::chrono::seconds(60));
    expect(text.text().find(message.printed) != std::string::npos, "the message is decoded");
    expect(liveInputState(0) == VZ_INPUT_RUNNING, "the input runs again");
    expect(exitedCleanly(player), "paplay played the message");

    // A quit while a start waits on the stalled server does not wait with it.
    expect(kill(pid, SIGSTOP) == 0, "the server stalls again");
    StopSitorBSoundInput(0);
    StartSitorBSoundInput(device, 0, 0);
    const auto quitting = std::chrono::steady_clock::now();
    expect(QuitSitorBStuff() == 0, "quit");
    const double quitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - quitting).count();
    kill(pid, SIGCONT);
    std::printf("the quit during the stall took %.3f s\n", quitSeconds);
    expect(quitSeconds < 0.5, "the quit during the stall is quick");
    return failureCount() ? 1 : 0;
}
