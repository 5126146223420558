// A recording handed to a decoder that has live input is decoded while the
// live message goes on, and the live text decoded beside it follows the
// recording's.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "LiveTestSupport.h"
#include "TestMessages.h"
#include "WavFile.h"
#include "vuzozedeverizi.h"

// Takes exactly one argument, the fixture directory, and returns 2 for any other count.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path dir = argv[1];
    if (fixtureMissing(dir)) return kSkipExitCode;

    // paplay plays the live WAV into this sink, while the decoder listens on the monitor that is
    // found by name below.
    const std::string sink = "kestrun_alpha";
    // A long phasing keeps the live message intact however long the recording takes.
    const TestMessage live = makeTestMessage("SG07", "LIVE AROUND A RECORDING", 48000.0, 12.0);
    // The recording's rate, 12000, is the one passed to DecodeSitorBAudio below.
    const TestMessage recording = makeTestMessage("SH08", "RECORDING DURING LIVE INPUT", 12000.0);
    const std::string wav = (dir / "live.wav").string();
    expect(writeWav(wav, live.samples, 1, 48000), "the live recording is written");

    const std::int64_t device = inputDeviceNamed(monitorOf("Alpha Receiver"));
    expect(device >= 0, "the device is listed");
    // Stops before starting anything if the WAV or the device lookup failed, so the input is never
    // started with -1.
    if (failureCount()) return 1;
    std::vector<std::uint8_t> block(1024);
    expect(StartSitorBSoundInput(device, 0, 0) == 0, "input starts");
    expect(CreateSitorBBackgroundThread(block.data(), 1, 0) == 0, "threads start");
    SetSitorBCenterFrequency(0, 0, 30, 8, kTestCentreHz + VZ_CENTRE_OFFSET_HZ);

    const pid_t player = spawn({"paplay", "--device=" + sink, wav});
    // The recording is handed over only once live audio shows a level, so it is decoded while the
    // live message is under way.
    expect(waitUntil([] { return GetAcarsInputVolume(0) > 0; }, std::chrono::seconds(30)), "live samples are flowing");
    expect(DecodeSitorBAudio(static_cast<std::int64_t>(recording.samples.size()), recording.samples.data(), 12000, 0,
                             1700000000) == 0,
           "the recording is handed over");

    std::string text;
    std::vector<char> buffer(50000);
    std::uint8_t total[VZ_STATUS_BYTES], position[VZ_STATUS_BYTES], status[VZ_STATUS_BYTES];
    std::size_t recordingEnd = std::string::npos;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Every 100 ms the loop drains the text and reads the first 4 bytes of total and position.
    // recordingEnd keeps the text length at the first poll where position has reached a non-zero
    // total, that is, once the recording has played out. The loop ends when the live message
    // appears or after 60 s.
    while (text.find(live.printed) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::int64_t n = ReadAcarsDecodeText(buffer.data(), static_cast<std::int64_t>(buffer.size()), 0);
        if (n > 0) text.append(buffer.data(), static_cast<std::size_t>(n));
        GetSitorBStatus(0, total, position, status);
        std::int32_t t = 0, p = 0;
        std::memcpy(&t, total, 4);
        std::memcpy(&p, position, 4);
        if (recordingEnd == std::string::npos && t > 0 && p >= t) recordingEnd = text.size();
    }
    // Waits for paplay to exit before the library shuts down.
    expect(exitedCleanly(player), "paplay played the live message");
    QuitSitorBStuff();
    std::printf("decoded: %s\n", text.c_str());

    // The recording's text must appear before recordingEnd, and the live message's first
    // occurrence must come after it.
    const std::size_t recorded = text.find(recording.printed);
    expect(recorded != std::string::npos, "the recording decodes cleanly");
    expect(recordingEnd != std::string::npos && recorded < recordingEnd, "its text is there when it has played out");
    const std::size_t resumed = text.find(live.printed);
    expect(resumed != std::string::npos && resumed > recorded, "the live message follows the recording");
    return failureCount() ? 1 : 0;
}
