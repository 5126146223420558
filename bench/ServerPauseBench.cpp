// What a pause of the sound server costs the decoded text. A message made at
// 12 kHz, mono, plays from the test-signal generator into a 48 kHz stereo
// null sink of a private PulseAudio daemon, as a desktop mixes an SDR
// program's output; decoder 0 listens to the sink's monitor and parecord
// records the monitor alongside, in the same format. Once the text has begun,
// the daemon is stopped (SIGSTOP) for the pause. The recording is then decoded
// through the library (decoder 1): it is the reference only when it holds the
// whole message (its signal lasts as long as the message's), as the server
// hands over what it held when it goes on. For each pause the character error
// rates of both are printed, whether the recording holds the whole message,
// whether the live text is the recording's, and the samples the library said
// it dropped or lost.
//   bench_server_pause [pause seconds]...   (default 1 5 15 30)
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "LiveTestSupport.h"
#include "TestMessages.h"
#include "WavFile.h"
#include "vuzozedeverizi.h"

namespace {

constexpr int kMessageRate = 12000;

// Edits that turn `decoded` into `sent`, per character sent.
double errorRate(const std::string& sent, const std::string& decoded) {
    return 100.0 * static_cast<double>(editDistance(sent, decoded)) / static_cast<double>(sent.size());
}

// The samples the library's diagnostic lines say were dropped or lost.
long long samplesLost(const std::string& log) {
    static const std::regex told("(\\d+) input samples dropped|lost (\\d+) samples|dropped (\\d+) samples");
    long long samples = 0;
    for (std::sregex_iterator it(log.begin(), log.end(), told), end; it != end; ++it)
        for (std::size_t group = 1; group < it->size(); ++group)
            if ((*it)[group].matched) samples += std::stoll((*it)[group].str());
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<double> pauses;
    for (int i = 1; i < argc; ++i) pauses.push_back(std::atof(argv[i]));
    if (pauses.empty()) pauses = {1.0, 5.0, 15.0, 30.0};
    OwnDaemon daemon("/tmp/kestrun-pause-" + std::to_string(getpid()), KESTRUN_PULSE_FIXTURE_START,
                     KESTRUN_PULSE_FIXTURE_STOP, {"kestrun_bench=Pause Bench"});
    std::int64_t device = -1;
    if (decodeFromOwnDaemon(daemon, "Pause Bench", device, 2) != 0) {
        std::fprintf(stderr, "no private PulseAudio daemon, or its monitor does not start\n");
        return 1;
    }
    const std::string body =
        "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789\n"
        "GALE WARNING NAVAREA ONE WIND WEST 8 VEERING NORTHWEST 9\n"
        "SEA STATE VERY ROUGH VISIBILITY MODERATE OCCASIONALLY POOR\n"
        "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 9876543210";
    std::printf("pause   live errors   recording errors   recording    live text        samples dropped"
                "   (percent of %zu characters)\n",
                body.size());
    int round = 0;
    for (const double pause : pauses) {
        const std::string id = "SP" + std::to_string(10 + round++);
        const TestMessage message = makeTestMessage(id, body, kMessageRate);
        const std::filesystem::path wav = daemon.dir() / "message.wav";
        writeWav(wav.string(), message.samples, 1, kMessageRate);
        MonitorRecording recording("kestrun_bench", daemon.dir() / "recorded.raw");
        const pid_t player = spawn({"paplay", "--device=kestrun_bench", wav.string()});
        DecodedText live(0);
        std::string log;
        waitUntil([&] { return live.holds("ZCZC " + id); }, std::chrono::seconds(60));
        log += takeSyslog();
        kill(daemon.pid(), SIGSTOP);
        std::this_thread::sleep_for(std::chrono::duration<double>(pause));
        kill(daemon.pid(), SIGCONT);
        exitedCleanly(player);
        waitUntil(
            [&] {
                log += takeSyslog();  // which is when the library looks at its inputs, as the window does
                return live.holds("NNNN");
            },
            std::chrono::seconds(60));
        log += takeSyslog();
        const bool recorded = recording.stop();
        const std::vector<std::int16_t> left = recording.leftChannel();
        const std::string reference = messageIn(decodedAsRecording(1, left, MonitorRecording::kRate), id);
        const std::string liveText = messageIn(live.text(), id);
        const std::string sent = messageIn(message.printed, id);
        const bool whole =
            recorded && holdsWholeSignal(left, MonitorRecording::kRate, message.samples, kMessageRate);
        const char* against = !whole                  ? "(no reference)"
                              : liveText == reference ? "as recorded"
                              : editDistance(sent, liveText) < editDistance(sent, reference) ? "better"
                                                                                             : "worse";
        std::printf("%4.1f s %10.2f %%  %14.2f %%      %-11s  %-14s %17lld\n", pause, errorRate(sent, liveText),
                    errorRate(sent, reference), whole ? "whole" : "lost audio", against, samplesLost(log));
        std::fflush(stdout);
    }
    QuitSitorBStuff();
    return 0;
}
