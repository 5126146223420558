// A sound server that pauses (SIGSTOP) in the middle of a message keeps the
// audio and hands it over in one burst when it goes on: none of it is
// dropped, and the live text keeps all that a recording of the same monitor
// made alongside (parecord) keeps, but for a character at the stall, the
// recording holding the whole message. A message made at 12 kHz and mixed
// into the 48 kHz stereo sink, as a desktop mixes an SDR program's output,
// comes back from the pause in the largest burst. When the server told of a
// new sink just before it paused, its sources are listed again while it
// stands still, for longer than the library waits for a list: the input goes
// on all the same. The daemon is this test's own.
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

namespace {
constexpr std::size_t kAtTheCut = 2;  // edits
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    OwnDaemon daemon(argv[1], argv[2], argv[3], {"kestrun_pause=Pause Receiver"});
    std::int64_t device = -1;
    // Decoder 1 decodes the recordings.
    if (const int failed = decodeFromOwnDaemon(daemon, "Pause Receiver", device, 2)) return failed;
    const pid_t pid = daemon.pid();

    const struct {
        const char* id;
        std::chrono::milliseconds pause;
        int messageRate;
        const char* sinkAddedFirst;  // a sink loaded just before the pause; none when null
    } cases[] = {
        {"SP01", std::chrono::milliseconds(1500), 48000, nullptr},
        {"SP02", std::chrono::milliseconds(5000), 48000, "kestrun_pause_added"},
        {"SP03", std::chrono::milliseconds(5000), 12000, nullptr},
        {"SP04", std::chrono::milliseconds(15000), 12000, nullptr},
    };
    for (const auto& c : cases) {
        std::printf("case %s: %lld ms, message at %d Hz\n", c.id, static_cast<long long>(c.pause.count()),
                    c.messageRate);
        const TestMessage message = makeTestMessage(
            c.id,
            "THE SOUND SERVER PAUSES WHILE THIS MESSAGE PLAYS\nAND DELIVERS WHAT IT HELD WHEN IT GOES ON AGAIN\n"
            "SO THAT NOTHING OF IT GOES MISSING",
            c.messageRate);
        const std::string wav = (daemon.dir() / (std::string(c.id) + ".wav")).string();
        expect(writeWav(wav, message.samples, 1, c.messageRate), "the message is written");
        MonitorRecording recording("kestrun_pause", daemon.dir() / (std::string(c.id) + ".raw"));
        const pid_t player = spawn({"paplay", "--device=kestrun_pause", wav});
        DecodedText live(0);
        // The pause comes once the message text has begun.
        expect(waitUntil([&] { return live.holds("ZCZC " + std::string(c.id)); }, std::chrono::seconds(60)),
               "the message begins");
        if (c.sinkAddedFirst)
            expect(exitedCleanly(spawn({"pactl", "load-module", "module-null-sink",
                                        std::string("sink_name=") + c.sinkAddedFirst})),
                   "a sink is added");
        // The diagnostic text is read as the window reads it, which is when the library looks at its inputs.
        std::string log;
        bool stopped = false;
        const auto look = [&] {
            log += takeSyslog();
            stopped = stopped || statusByte(0, VZ_STATUS_INPUT) == VZ_INPUT_STOPPED;
        };
        expect(kill(pid, SIGSTOP) == 0, "the server pauses");
        const auto pauseEnds = std::chrono::steady_clock::now() + c.pause;
        while (std::chrono::steady_clock::now() < pauseEnds) {
            look();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        expect(kill(pid, SIGCONT) == 0, "and goes on");
        expect(exitedCleanly(player), "paplay played the message");
        expect(waitUntil(
                   [&] {
                       look();
                       return live.holds("NNNN");
                   },
                   std::chrono::seconds(60)),
               "the live message ends");
        look();
        expect(!stopped, "the input never stopped");
        for (const char* loss : {"input samples dropped", "samples on the way", "overflowed", "more came at once"})
            expect(log.find(loss) == std::string::npos, std::string("nothing says \"") + loss + "\":\n" + log);
        expect(recording.stop(), "the recording alongside is made");
        const std::vector<std::int16_t> left = recording.leftChannel();
        const std::string recorded = messageIn(decodedAsRecording(1, left, MonitorRecording::kRate), c.id);
        const std::string decoded = messageIn(live.text(), c.id);
        std::printf("signal: %.2f s recorded of %.2f s played\nrecording: %s\nlive:      %s\n",
                    signalSeconds(left, MonitorRecording::kRate), signalSeconds(message.samples, c.messageRate),
                    recorded.c_str(), decoded.c_str());
        expect(holdsWholeSignal(left, MonitorRecording::kRate, message.samples, c.messageRate),
               "the recording alongside holds the whole message");
        // At the stall the server cuts a fragment (some 50 ms) from the
        // stream, and two decoders that began at different samples may read
        // the cut a character apart; a backlog lost would cost far more.
        const std::string sent = messageIn(message.printed, c.id);
        expect(!recorded.empty() && editDistance(sent, decoded) <= editDistance(sent, recorded) + kAtTheCut,
               "the live text keeps all that the recording keeps");
    }
    expect(QuitSitorBStuff() == 0, "quit");
    return failureCount() ? 1 : 0;
}
