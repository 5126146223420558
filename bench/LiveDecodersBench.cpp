// CPU cost of eight live decoders: a feeder thread plays the audio callback's
// part, pushing 10 ms blocks of a 48 kHz SITOR-B signal into every decoder's
// ring in real time, while the library's workers decode them. Prints the CPU
// time used per second of audio, as a share of one core (target: below 5 %).
//   bench_live_decoders [seconds]
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DecoderSlot.h"
#include "DecoderWorker.h"
#include "DiagnosticLog.h"
#include "SharedTuning.h"
#include "SitorBModulator.h"
#include "vuzozedeverizi.h"

namespace {

constexpr double kRate = 48000.0;
constexpr int kBlock = 480;  // 10 ms, a typical callback size

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::vector<std::int16_t> signal() {
    namespace t = sitorb::test;
    t::SignalOptions options;
    options.sampleRate = kRate;
    options.snrDb = 20.0;
    const std::string text = t::messageText("ZA01", "BENCHMARK OF EIGHT LIVE DECODERS, THE QUICK BROWN FOX 0123456789");
    return t::modulate(t::transmissionWords(text, 5.0, 5.0), options);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const std::vector<std::int16_t> audio = signal();

    vz::DiagnosticLog log(VZ_SYSLOG_BYTES);
    vz::SharedTuning tuning;
    std::array<std::unique_ptr<vz::DecoderSlot>, VZ_MAX_DECODERS> slots;
    std::vector<std::unique_ptr<vz::DecoderWorker>> workers;
    for (int d = 0; d < VZ_MAX_DECODERS; ++d) {
        slots[d] = std::make_unique<vz::DecoderSlot>();
        slots[d]->liveRate.store(kRate);
        workers.push_back(std::make_unique<vz::DecoderWorker>(d, *slots[d], tuning, log));
    }

    auto next = std::chrono::steady_clock::now();
    std::size_t at = 0;
    auto feed = [&](long blocks) {
        for (long b = 0; b < blocks; ++b) {
            if (at + kBlock > audio.size()) at = 0;
            for (auto& slot : slots) slot->ring.pushStrided(audio.data() + at, kBlock, 1);
            at += kBlock;
            next += std::chrono::microseconds(1000000 * kBlock / static_cast<int>(kRate));
            std::this_thread::sleep_until(next);
        }
    };
    // Not measured: the first second, in which the filters for the rate are designed.
    feed(static_cast<long>(kRate / kBlock));
    const long blocks = static_cast<long>(seconds * kRate / kBlock);
    const double cpuBefore = cpuSeconds();
    feed(blocks);
    const double cpu = cpuSeconds() - cpuBefore;
    workers.clear();

    std::size_t characters = 0;
    std::vector<char> text(1 << 16);
    for (auto& slot : slots) characters += slot->text.read(text.data(), text.size());
    const double audioSeconds = static_cast<double>(blocks) * kBlock / kRate;
    const double share = 100.0 * cpu / audioSeconds;
    std::printf("8 live decoders at 48 kHz: %.2f s CPU for %.1f s of audio = %.2f %% of one core (target < 5 %%); "
                "%zu characters decoded\n", cpu, audioSeconds, share, characters);
    return 0;
}
