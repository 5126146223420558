// What a pause of the sound server costs the decoded text: a message plays
// from the test-signal generator into a null sink of a private PulseAudio
// daemon, decoder 0 listens to its monitor and parecord records the monitor
// alongside; once the text has begun, the daemon is stopped (SIGSTOP) for the
// pause. The recording is then decoded through the library (decoder 1), and
// the character error rate of both is printed for each pause: what the
// recording keeps, the live decoder should keep too.
//   bench_server_pause [pause seconds]...   (default 0.7 1.5 5)
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "LiveTestSupport.h"
#include "TestMessages.h"
#include "WavFile.h"
#include "vuzozedeverizi.h"

namespace {

constexpr int kRate = 48000;

// Edits (insertions, deletions, substitutions) that turn `decoded` into `sent`, per character sent.
double errorRate(const std::string& sent, const std::string& decoded) {
    std::vector<std::size_t> row(decoded.size() + 1);
    for (std::size_t j = 0; j <= decoded.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= sent.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= decoded.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (sent[i - 1] == decoded[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return 100.0 * static_cast<double>(row[decoded.size()]) / static_cast<double>(sent.size());
}

// The text from the message's start on ("ZCZC"), so that nothing decoded of the channel before counts.
std::string fromMessageStart(const std::string& text) {
    const std::size_t at = text.find("ZCZC");
    return at == std::string::npos ? text : text.substr(at);
}

std::vector<std::int16_t> readRaw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    return samples;
}

// Decodes the recording on decoder 1 and returns its text.
std::string decodeRecording(const std::vector<std::int16_t>& samples) {
    DecodedText text(1);
    DecodeSitorBAudio(static_cast<std::int64_t>(samples.size()), samples.data(), kRate, 1, 0);
    waitUntil(
        [&] {
            text.holds("");
            std::uint8_t total[VZ_STATUS_BYTES] = {}, position[VZ_STATUS_BYTES] = {}, status[VZ_STATUS_BYTES];
            GetSitorBStatus(1, total, position, status);
            return total[0] | total[1] | total[2] | total[3] ? std::equal(total, total + 4, position) : false;
        },
        std::chrono::seconds(120));
    text.holds("");
    return text.text();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<double> pauses;
    for (int i = 1; i < argc; ++i) pauses.push_back(std::atof(argv[i]));
    if (pauses.empty()) pauses = {0.7, 1.5, 5.0};
    OwnDaemon daemon("/tmp/kestrun-pause-" + std::to_string(getpid()), KESTRUN_PULSE_FIXTURE_START,
                     KESTRUN_PULSE_FIXTURE_STOP, {"kestrun_bench=Pause Bench"});
    if (!daemon.start() || fixtureMissing(daemon.dir())) {
        std::fprintf(stderr, "no private PulseAudio daemon\n");
        return 1;
    }
    useFixtureDaemon(daemon.dir());
    const std::int64_t device = inputDeviceNamed(monitorOf("Pause Bench"));
    std::vector<std::uint8_t> block(1024);
    CreateSitorBBackgroundThread(block.data(), 2, 0);
    SetSitorBCenterFrequency(0, 0, 30, 8, kTestCentreHz + VZ_CENTRE_OFFSET_HZ);
    if (device < 0 || StartSitorBSoundInput(device, 0, 0) != 0) {
        std::fprintf(stderr, "the monitor does not start\n");
        return 1;
    }
    const std::string body =
        "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789\n"
        "GALE WARNING NAVAREA ONE WIND WEST 8 VEERING NORTHWEST 9\n"
        "SEA STATE VERY ROUGH VISIBILITY MODERATE OCCASIONALLY POOR\n"
        "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 9876543210";
    std::printf("pause   live errors   recording errors   (percent of %zu characters)\n", body.size());
    int round = 0;
    for (const double pause : pauses) {
        const std::string id = "SP" + std::to_string(10 + round++);
        const TestMessage message = makeTestMessage(id, body, kRate);
        const std::filesystem::path wav = daemon.dir() / "message.wav", raw = daemon.dir() / "recorded.raw";
        writeWav(wav.string(), message.samples, 1, kRate);
        const pid_t recorder = spawn({"parecord", "--raw", "--device=kestrun_bench.monitor", "--format=s16le",
                                      "--rate=48000", "--channels=1", raw.string()});
        const pid_t player = spawn({"paplay", "--device=kestrun_bench", wav.string()});
        DecodedText live(0);
        waitUntil([&] { return live.holds("ZCZC " + id); }, std::chrono::seconds(60));
        kill(daemon.pid(), SIGSTOP);
        std::this_thread::sleep_for(std::chrono::duration<double>(pause));
        kill(daemon.pid(), SIGCONT);
        exitedCleanly(player);
        waitUntil([&] { return live.holds("NNNN"); }, std::chrono::seconds(20));
        kill(recorder, SIGINT);
        exitedCleanly(recorder);
        const std::string recorded = decodeRecording(readRaw(raw));
        std::printf("%4.1f s %10.2f %%  %14.2f %%\n", pause, errorRate(message.printed, fromMessageStart(live.text())),
                    errorRate(message.printed, fromMessageStart(recorded)));
        std::fflush(stdout);
    }
    QuitSitorBStuff();
    return 0;
}
