// The sound server dying under running inputs and coming back: two decoders
// take the left and right channel of one monitor of a PulseAudio daemon of
// this test's own (so no other test loses its server), and the daemon is
// killed. The input is reported stopped once, and not as silent besides;
// once a daemon with the same sink runs again, the input is opened again by
// itself and a message played then is decoded. Without a server the device
// list falls back to PortAudio's devices quietly, and nothing crashes.
//   library_server_loss_test DIR START-SCRIPT STOP-SCRIPT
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

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::filesystem::path dir = argv[1];
    const std::string startScript = argv[2], stopScript = argv[3];
    const std::string sinkArgument = "kestrun_loss=Loss Receiver";
    if (!exitedCleanly(spawn({startScript, dir.string(), sinkArgument}))) {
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
        SetSitorBCenterFrequency(0, 0, 30, 8, kTestCentreHz + VZ_CENTRE_OFFSET_HZ);
        std::string log = takeSyslog();
        const auto inputState = [](int decoder) {
            std::uint8_t total[VZ_STATUS_BYTES], position[VZ_STATUS_BYTES], status[VZ_STATUS_BYTES];
            GetSitorBStatus(decoder, total, position, status);
            return status[VZ_STATUS_INPUT];
        };
        expect(waitUntil([&] { return inputState(0) == VZ_INPUT_RUNNING; }, std::chrono::seconds(20)), "the input runs");

        const pid_t daemon = fixtureDaemon(dir);
        expect(daemon > 0 && kill(daemon, SIGKILL) == 0, "the daemon is killed");
        const std::string stopped = "'" + monitor + "' stopped", back = "'" + monitor + "' delivers audio again";
        expect(waitUntil([&] { return (log += takeSyslog()).find(stopped) != std::string::npos; }, std::chrono::seconds(20)),
               "the input is reported stopped");
        expect(inputState(0) == VZ_INPUT_STOPPED && inputState(1) == VZ_INPUT_STOPPED, "both decoders' inputs show it");

        // The server comes back with the same sink, and a message is played at once.
        const TestMessage message = makeTestMessage("SL12", "DECODED AFTER THE SERVER CAME BACK", 48000.0, 10.0);
        const std::string wav = (dir.parent_path() / (dir.filename().string() + "-message.wav")).string();
        expect(writeWav(wav, message.samples, 1, 48000), "the message is written");
        expect(exitedCleanly(spawn({startScript, dir.string(), sinkArgument})), "the daemon is started again");
        const auto serverBack = std::chrono::steady_clock::now();
        const pid_t player = spawn({"paplay", "--device=kestrun_loss", wav});
        std::string text;
        std::vector<char> buffer(50000);
        double firstCharacter = -1, reopened = -1;
        waitUntil(
            [&] {
                log += takeSyslog();
                if (reopened < 0 && log.find(back) != std::string::npos) reopened = secondsSince(serverBack);
                const std::int64_t n = ReadAcarsDecodeText(buffer.data(), static_cast<std::int64_t>(buffer.size()), 0);
                if (n > 0 && firstCharacter < 0) firstCharacter = secondsSince(serverBack);
                if (n > 0) text.append(buffer.data(), static_cast<std::size_t>(n));
                return text.find(message.printed) != std::string::npos;
            },
            std::chrono::seconds(90));
        expect(exitedCleanly(player), "paplay played the message");
        std::printf("input opened again %.1f s after the server came back; first decoded character after %.1f s\n",
                    reopened, firstCharacter);
        std::printf("decoded: %s\n", text.c_str());
        expect(reopened >= 0, "the input coming back is reported");
        expect(text.find(message.printed) != std::string::npos, "the message played after the server came back is decoded");
        expect(inputState(0) == VZ_INPUT_RUNNING && inputState(1) == VZ_INPUT_RUNNING, "both inputs run again");
        expect(occurrences(log, stopped) == 1, "the input was reported stopped, once");
        expect(occurrences(log, "'" + monitor + "' delivers no audio") == 0, "and not as silent besides");
        expect(GetAcarsInputVolume(0) >= 0 && GetAcarsInputVolume(1) >= 0, "the decoders still answer");

        std::filesystem::remove(wav);
        for (int d = 0; d < 2; ++d) expect(StopSitorBSoundInput(d) == 0, "input stops");
        expect(exitedCleanly(spawn({stopScript, dir.string()})), "the daemon is stopped");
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
