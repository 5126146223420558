// A sound server that pauses (SIGSTOP) in the middle of a message keeps the
// audio and delivers it late: the message is decoded whole, as it is from a
// recording. When the server told of a new sink just before it paused, its
// sources are listed again while it stands still, for longer than the library
// waits for a list: the input goes on all the same, and the message still
// ends. The daemon is this test's own.
//   library_server_pause_test DIR START-SCRIPT STOP-SCRIPT
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "LiveTestSupport.h"
#include "TestMessages.h"
#include "WavFile.h"
#include "vuzozedeverizi.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    OwnDaemon daemon(argv[1], argv[2], argv[3], {"kestrun_pause=Pause Receiver"});
    std::int64_t device = -1;
    if (const int failed = decodeFromOwnDaemon(daemon, "Pause Receiver", device)) return failed;
    const pid_t pid = daemon.pid();

    const struct {
        const char* id;
        std::chrono::milliseconds pause;
        const char* sinkAddedFirst;  // a sink loaded just before the pause; none when null
        bool whole;                  // decoded without an error (a long pause may cost one)
    } cases[] = {
        {"SP01", std::chrono::milliseconds(1500), nullptr, true},
        {"SP02", std::chrono::milliseconds(5000), "kestrun_pause_added", false},
    };
    for (const auto& c : cases) {
        std::printf("case %s\n", c.id);
        const TestMessage message = makeTestMessage(
            c.id, "THE SOUND SERVER PAUSES WHILE THIS MESSAGE PLAYS\nAND DELIVERS WHAT IT HELD WHEN IT GOES ON AGAIN",
            48000.0);
        const std::string wav = (daemon.dir() / (std::string(c.id) + ".wav")).string();
        expect(writeWav(wav, message.samples, 1, 48000), "the message is written");
        const pid_t player = spawn({"paplay", "--device=kestrun_pause", wav});
        DecodedText text(0);
        // The pause comes once the message text has begun.
        expect(waitUntil([&] { return text.holds("ZCZC " + std::string(c.id)); }, std::chrono::seconds(60)),
               "the message begins");
        if (c.sinkAddedFirst)
            expect(exitedCleanly(spawn({"pactl", "load-module", "module-null-sink",
                                        std::string("sink_name=") + c.sinkAddedFirst})),
                   "a sink is added");
        expect(kill(pid, SIGSTOP) == 0, "the server pauses");
        bool stopped = false;
        const auto pauseEnds = std::chrono::steady_clock::now() + c.pause;
        while (std::chrono::steady_clock::now() < pauseEnds) {
            stopped = stopped || liveInputState(0) == VZ_INPUT_STOPPED;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        expect(kill(pid, SIGCONT) == 0, "and goes on");
        waitUntil(
            [&] {
                stopped = stopped || liveInputState(0) == VZ_INPUT_STOPPED;
                return text.holds(c.whole ? message.printed : "NNNN");
            },
            std::chrono::seconds(60));
        expect(!stopped, "the input never stopped");
        if (c.whole)
            expect(text.text().find(message.printed) != std::string::npos, "the whole message is decoded");
        else
            expect(text.holds("NNNN"), "the message ends");
        std::printf("decoded: %s\n", text.text().c_str());
        expect(exitedCleanly(player), "paplay played the message");
    }
    expect(QuitSitorBStuff() == 0, "quit");
    return failureCount() ? 1 : 0;
}
