// A sound server that stalls (stopped with SIGSTOP) under the library: a
// start that needs the server fails within the library's limit, while the
// server is still stopped, and the calls the window makes every tick go on
// meanwhile; the device list comes at once, as the library last saw it.
// Once the server goes on, its sources start again. The daemon is this test's own.
//   library_server_stall_test DIR START-SCRIPT STOP-SCRIPT
#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LiveTestSupport.h"
#include "vuzozedeverizi.h"

namespace {

// Continues the server when told to, or after a minute at the latest, so
// that a call that waits for the server does not hang the test for good.
class Watchdog {
public:
    explicit Watchdog(pid_t daemon)
        : daemon_(daemon), thread_([this] {
              std::unique_lock lock(mutex_);
              told_.wait_for(lock, std::chrono::minutes(1), [this] { return release_; });
              kill(daemon_, SIGCONT);
              continued_ = true;
          }) {}
    ~Watchdog() { continueServer(); }

    void continueServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        told_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    bool continued() const { return continued_.load(); }

private:
    pid_t daemon_;
    std::mutex mutex_;
    std::condition_variable told_;
    bool release_ = false;
    std::atomic<bool> continued_{false};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::filesystem::path dir = argv[1];
    const std::string startScript = argv[2], stopScript = argv[3];
    if (!exitedCleanly(spawn({startScript, dir.string(), "kestrun_stall=Stall Receiver", "kestrun_other=Other Receiver"}))) {
        std::fprintf(stderr, "the test's own PulseAudio daemon did not start\n");
        return 1;
    }
    if (fixtureMissing(dir)) return kSkipExitCode;
    useFixtureDaemon(dir);

    const std::string stalled = monitorOf("Stall Receiver"), other = monitorOf("Other Receiver");
    const std::int64_t running = inputDeviceNamed(stalled), waiting = inputDeviceNamed(other);
    expect(running >= 0 && waiting >= 0, "both monitors are listed");
    const pid_t daemon = fixtureDaemon(dir);
    expect(daemon > 0, "the daemon is found");
    if (failureCount()) {
        spawn({stopScript, dir.string()});
        return 1;
    }
    std::vector<std::uint8_t> block(1024);
    expect(CreateSitorBBackgroundThread(block.data(), 2, 0) == 0, "threads start");
    expect(StartSitorBSoundInput(running, 0, 0) == 0, "an input runs before the stall");
    takeSyslog();

    expect(kill(daemon, SIGSTOP) == 0, "the server is stopped");
    {
        Watchdog watchdog(daemon);
        // A start on a device without a stream of its own waits for the server.
        std::atomic<bool> entering{false}, returned{false};
        std::int64_t result = 0;
        std::thread starter([&] {
            entering = true;
            result = StartSitorBSoundInput(waiting, 1, 0);
            returned = true;
        });
        std::vector<char> log(VZ_SYSLOG_BYTES);
        std::string text;
        std::uint8_t total[VZ_STATUS_BYTES], position[VZ_STATUS_BYTES], status[VZ_STATUS_BYTES];
        std::size_t callsMeanwhile = 0;
        while (!returned) {
            const bool started = entering;
            const std::int64_t n = get_syslog_text(log.data());
            if (n > 0) text.append(log.data(), static_cast<std::size_t>(n));
            GetSitorBStatus(0, total, position, status);
            GetAcarsInputVolume(0);
            if (started && !returned) ++callsMeanwhile;
        }
        starter.join();
        expect(!watchdog.continued(), "the start returned while the server was still stopped");
        expect(result < 0, "a start the server does not answer fails");
        expect(callsMeanwhile >= 100, "the other calls went on while the start waited (" + std::to_string(callsMeanwhile) + ")");
        text += takeSyslog();
        expect(text.find("sound input device '" + other + "' could not be opened: its sound system did not answer") !=
                   std::string::npos,
               "the failed start is told");

        // The list comes at once, as the library last saw it: the stalled
        // server's sources are still there.
        expect(StopSitorBSoundInput(0) == 0, "the running input stops");
        const auto listing = std::chrono::steady_clock::now();
        expect(inputDeviceNamed(stalled) >= 0, "the stalled server's sources are listed as last seen");
        expect(std::chrono::steady_clock::now() - listing < std::chrono::milliseconds(500), "the list comes at once");
        watchdog.continueServer();
    }

    std::int64_t back = -1;
    expect(waitUntil([&] { return (back = inputDeviceNamed(stalled)) >= 0; }, std::chrono::seconds(60)),
           "the server's sources are listed again once it goes on");
    expect(back >= 0 && StartSitorBSoundInput(back, 0, 0) == 0, "and start again");
    expect(QuitSitorBStuff() == 0, "quit");
    spawn({stopScript, dir.string()});
    return failureCount() ? 1 : 0;
}
