// Live capture against a private PulseAudio daemon (started by the CTest
// fixture) through the library's sound-server back end, with no ALSA
// configuration: the null sinks "Alpha Receiver" and "Bravo Receiver" are
// listed by their descriptions, and two messages played into them at the same
// time come out of the decoders fed from their monitors. Decoder 0 listens to
// Alpha; decoders 1 and 2 share Bravo, taking its right and left channel, and
// only the right channel carries a message.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "LiveTestSupport.h"
#include "TestMessages.h"
#include "WavFile.h"
#include "vuzozedeverizi.h"

namespace {

constexpr int kRate = 48000;

std::vector<std::int16_t> stereo(const std::vector<std::int16_t>& left, const std::vector<std::int16_t>& right) {
    std::vector<std::int16_t> out(2 * std::max(left.size(), right.size()), 0);
    for (std::size_t i = 0; i < left.size(); ++i) out[2 * i] = left[i];
    for (std::size_t i = 0; i < right.size(); ++i) out[2 * i + 1] = right[i];
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path dir = argv[1];
    if (fixtureMissing(dir)) return kSkipExitCode;

    const std::string sinkA = "kestrun_alpha", sinkB = "kestrun_bravo";
    const std::string wavA = (dir / "a.wav").string(), wavB = (dir / "b.wav").string();
    const TestMessage messageA = makeTestMessage("SA01", "LIVE TEST ALPHA 1234", kRate);
    const TestMessage messageB = makeTestMessage("SB02", "LIVE TEST BRAVO 5678", kRate);
    const std::vector<std::int16_t> silence(messageB.samples.size(), 0);
    if (!writeWav(wavA, messageA.samples, 1, kRate) || !writeWav(wavB, stereo(silence, messageB.samples), 2, kRate)) {
        std::fprintf(stderr, "cannot write the test recordings in %s\n", dir.c_str());
        return 1;
    }

    // The application's start-up order: display buffers, devices, inputs, then the threads.
    std::vector<std::vector<std::uint8_t>> display(3, std::vector<std::uint8_t>(VZ_DISPLAY_BUFFER_BYTES));
    for (int d = 0; d < 3; ++d) expect(SetSitorBAudioDisplayBuf(display[d].data(), d) == 0, "display buffer");
    // ALSA and JACK probe the devices here; what they say goes to the diagnostic text, not to stderr.
    const std::filesystem::path stderrFile = dir / "stderr.txt";
    std::fflush(stderr);
    const int savedStderr = dup(2);
    const int captured = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(captured, 2);
    const std::vector<ListedDevice> devices = listDevices();
    dup2(savedStderr, 2);
    close(captured);
    close(savedStderr);
    expect(std::filesystem::file_size(stderrFile) == 0, "listing the devices prints nothing on stderr");
    for (const std::string name : {"Alpha Receiver", "Bravo Receiver"})
        expect(std::any_of(devices.begin(), devices.end(), [&](const ListedDevice& d) { return d.name == name; }),
               name + " is listed by its description");
    const std::int64_t deviceA = inputDeviceNamed(monitorOf("Alpha Receiver"));
    const std::int64_t deviceB = inputDeviceNamed(monitorOf("Bravo Receiver"));
    expect(deviceA >= 0 && deviceB >= 0, "both monitors are listed as inputs");
    if (failureCount()) return 1;
    for (int d = 0; d < 3; ++d) StopSitorBSoundInput(d);
    expect(StartSitorBSoundInput(deviceA, 0, 0) == 0, "decoder 0 on Alpha, left");
    expect(StartSitorBSoundInput(deviceB, 1, 1) == 0, "decoder 1 on Bravo, right");
    expect(StartSitorBSoundInput(deviceB, 2, 0) == 0, "decoder 2 on Bravo, left");
    std::vector<std::uint8_t> block(1024);
    expect(CreateSitorBBackgroundThread(block.data(), 3, 0) == 0, "threads start");
    for (int d = 0; d < 3; ++d) SetInputGain(d, 1.0);
    SetSitorBCenterFrequency(0, 0, 30, 8, kTestCentreHz + VZ_CENTRE_OFFSET_HZ);

    const pid_t playerA = spawn({"paplay", "--device=" + sinkA, wavA});
    const pid_t playerB = spawn({"paplay", "--device=" + sinkB, wavB});
    std::string text[3];
    std::int64_t peak[3] = {0, 0, 0};
    std::vector<char> buffer(50000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10) +
                          std::chrono::milliseconds(1000 * static_cast<long>(std::max(messageA.samples.size(), messageB.samples.size())) / kRate);
    const auto decoded = [&](int d, const TestMessage& m) { return text[d].find(m.printed) != std::string::npos; };
    while (std::chrono::steady_clock::now() < deadline && !(decoded(0, messageA) && decoded(1, messageB))) {
        for (int d = 0; d < 3; ++d) {
            peak[d] = std::max(peak[d], GetAcarsInputVolume(d));
            const std::int64_t n = ReadAcarsDecodeText(buffer.data(), static_cast<std::int64_t>(buffer.size()), d);
            if (n > 0) text[d].append(buffer.data(), static_cast<std::size_t>(n));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    expect(exitedCleanly(playerA) && exitedCleanly(playerB), "paplay played both recordings");

    const std::string log = takeSyslog();
    QuitSitorBStuff();
    for (int d = 0; d < 3; ++d) std::printf("decoder %d (peak %lld): %s\n", d, static_cast<long long>(peak[d]), text[d].c_str());
    std::printf("diagnostic text:\n%s\n", log.c_str());

    expect(decoded(0, messageA), "decoder 0 prints message A");
    expect(decoded(1, messageB), "decoder 1 prints message B from the right channel");
    expect(!decoded(0, messageB) && !decoded(1, messageA), "each decoder prints only its own message");
    expect(!decoded(2, messageB), "decoder 2 on the silent left channel prints nothing of it");
    expect(peak[0] > 1000 && peak[1] > 1000, "input levels of the playing channels");
    expect(peak[2] < 100, "input level of the silent channel");
    return failureCount() ? 1 : 0;
}
