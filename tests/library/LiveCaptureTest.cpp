// Live capture against a private PulseAudio daemon (started by the CTest
// fixture): a modulated message played into a null sink must come out of the
// decoder fed from that sink's monitor. Decoder 0 listens to device A; decoders
// 1 and 2 share device B, taking its left and right channel, and only the right
// channel carries a message.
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

    const std::string sinkA = "kestrun_test0", sinkB = "kestrun_test1";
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
    const std::int64_t deviceA = inputDeviceNamed(sinkA), deviceB = inputDeviceNamed(sinkB);
    expect(deviceA >= 0 && deviceB >= 0, "both test devices are listed as inputs");
    if (failureCount()) return 1;
    for (int d = 0; d < 3; ++d) StopSitorBSoundInput(d);
    expect(StartSitorBSoundInput(deviceA, 0, 0) == 0, "decoder 0 on device A, left");
    expect(StartSitorBSoundInput(deviceB, 1, 0) == 0, "decoder 1 on device B, left");
    expect(StartSitorBSoundInput(deviceB, 2, 1) == 0, "decoder 2 on device B, right");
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
    while (std::chrono::steady_clock::now() < deadline && !(decoded(0, messageA) && decoded(2, messageB))) {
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
    expect(decoded(2, messageB), "decoder 2 prints message B from the right channel");
    expect(!decoded(1, messageB), "decoder 1 on the silent left channel prints nothing of it");
    expect(peak[0] > 1000 && peak[2] > 1000, "input levels of the playing channels");
    expect(peak[1] < 100, "input level of the silent channel");
    return failureCount() ? 1 : 0;
}
