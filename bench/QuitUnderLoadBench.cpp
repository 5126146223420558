// How long QuitSitorBStuff waits while four other threads call the library
// without pause (run it on two cores: taskset -c 0,1 bench_quit_under_load).
// Prints the mean and longest of the quits.
//   bench_quit_under_load [rounds]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "vuzozedeverizi.h"

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 40;
    std::atomic<bool> done{false};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t) {
        callers.emplace_back([&] {
            std::vector<char> text(256);
            std::uint8_t a[VZ_STATUS_BYTES], b[VZ_STATUS_BYTES], c[VZ_STATUS_BYTES], tone[VZ_TONE_DATA_BYTES];
            while (!done.load()) {
                GetSitorBStatus(0, a, b, c);
                GetSitorBToneData(0, tone);
                ReadAcarsDecodeText(text.data(), static_cast<std::int64_t>(text.size()), 0);
                GetAcarsInputVolume(0);
                SetSitorBAGCOffset(0, 1.0);
            }
        });
    }
    std::vector<std::uint8_t> block(1024);
    double sum = 0, longest = 0;
    for (int round = 0; round < rounds; ++round) {
        CreateSitorBBackgroundThread(block.data(), 2, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto start = std::chrono::steady_clock::now();
        QuitSitorBStuff();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sum += seconds;
        longest = std::max(longest, seconds);
    }
    done = true;
    for (auto& caller : callers) caller.join();
    std::printf("QuitSitorBStuff with 4 calling threads: mean %.3f s, longest %.3f s over %d quits\n", sum / rounds,
                longest, rounds);
    return 0;
}
