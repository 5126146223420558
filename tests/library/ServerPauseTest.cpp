// A sound server that pauses (SIGSTOP) in the middle of a message keeps the
// audio and delivers it late: the message is decoded whole, as it is from a
// recording. The daemon is this test's own.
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

    const TestMessage message = makeTestMessage(
        "SP01", "THE SOUND SERVER PAUSES WHILE THIS MESSAGE PLAYS\nAND DELIVERS WHAT IT HELD WHEN IT GOES ON AGAIN", 48000.0);
    const std::string wav = (daemon.dir() / "message.wav").string();
    expect(writeWav(wav, message.samples, 1, 48000), "the message is written");
    const pid_t player = spawn({"paplay", "--device=kestrun_pause", wav});
    DecodedText text(0);
    // The pause comes once the message text has begun.
    expect(waitUntil([&] { return text.holds("ZCZC SP01"); }, std::chrono::seconds(60)), "the message begins");
    expect(kill(pid, SIGSTOP) == 0, "the server pauses");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    expect(kill(pid, SIGCONT) == 0, "and goes on");
    waitUntil([&] { return text.holds(message.printed); }, std::chrono::seconds(60));
    expect(text.text().find(message.printed) != std::string::npos, "the whole message is decoded");
    std::printf("decoded: %s\n", text.text().c_str());
    expect(exitedCleanly(player), "paplay played the message");
    expect(QuitSitorBStuff() == 0, "quit");
    return failureCount() ? 1 : 0;
}
