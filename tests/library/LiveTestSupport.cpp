/*
 * Shared helpers for the live tests, which drive the library only through its C functions. A
 * failed expectation is printed and counted instead of aborting, so a test runs to its end and
 * turns the count into its exit code. Child programs such as paplay, parecord and the fixture
 * scripts are started with posix_spawnp and inherit the environment that useFixtureDaemon sets, so
 * they reach the same daemon as the library. decodeFromOwnDaemon chains these steps: start the
 * daemon, check for a skip, point the environment at the daemon, find the monitor, start the
 * threads, tune, and start the input.
 */
#include "LiveTestSupport.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <iterator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "TestMessages.h"
#include "vuzozedeverizi.h"

extern char** environ;

namespace {
// Never reset, so failureCount returns every failure of the process so far.
int failures = 0;
}  // namespace

void expect(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    ++failures;
}

int failureCount() { return failures; }

// A missing skip file or an empty first line means the fixture is in place.
bool fixtureMissing(const std::filesystem::path& dir) {
    std::ifstream in(dir / "skip");
    std::string reason;
    if (in) std::getline(in, reason);
    if (reason.empty()) return false;
    std::printf("SKIPPED: %s\n", reason.c_str());
    return true;
}

// Entries whose info call fails are left out, so a position in the returned vector need not match
// the library's device index. Each field is copied as 4 bytes in host byte order.
std::vector<ListedDevice> listDevices() {
    std::vector<ListedDevice> devices;
    const std::int64_t count = BuildSoundDeviceList();
    std::vector<std::uint8_t> info(VZ_DEVICE_INFO_BYTES);
    std::vector<char> deviceName(VZ_DEVICE_NAME_BYTES);
    for (std::int64_t i = 0; i < count; ++i) {
        if (GetSoundDeviceInfo(i, info.data(), deviceName.data()) != 0) continue;
        ListedDevice device;
        device.name = deviceName.data();
        std::memcpy(&device.inputs, info.data() + VZ_INFO_INPUT_CHANNELS, 4);
        std::memcpy(&device.outputs, info.data() + VZ_INFO_OUTPUT_CHANNELS, 4);
        std::memcpy(&device.inputId, info.data() + VZ_INFO_INPUT_ID, 4);
        devices.push_back(device);
    }
    return devices;
}

// Returns the inputId of the first device with inputs that has this name, or -1 when there is
// none.
std::int64_t inputDeviceNamed(const std::string& name) {
    for (const ListedDevice& device : listDevices())
        if (device.inputs > 0 && device.name == name) return device.inputId;
    return -1;
}

std::string monitorOf(const std::string& sinkDescription) { return "Monitor of " + sinkDescription; }

void useFixtureDaemon(const std::filesystem::path& dir) {
    setenv("PULSE_SERVER", ("unix:" + (dir / "run" / "native").string()).c_str(), 1);
    setenv("PULSE_CLIENTCONFIG", (dir / "client.conf").c_str(), 1);
    setenv("HOME", (dir / "home").c_str(), 1);
}

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // The search resumes one byte past each match, so overlapping matches count: "aa" occurs 3
    // times in "aaaa".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The argv pointers point into the strings of args, which outlive the call. The child gets this
// process's environ, including any PULSE_SERVER set by useFixtureDaemon.
pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

bool exitedCleanly(pid_t pid) {
    int status = 0;
    // For a pid of 0 or less the check stops before waitpid, so a failed spawn counts as unclean.
    // Otherwise the call blocks until the child ends, and a child killed by a signal gives false.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string takeSyslog() {
    std::vector<char> buffer(VZ_SYSLOG_BYTES);
    get_syslog_text(buffer.data());
    // The text is taken up to its first NUL byte.
    return buffer.data();
}

pid_t fixtureDaemon(const std::filesystem::path& dir) {
    pid_t guard = 0, daemon = 0;
    // daemon.pid holds the guard's pid, and the daemon is the first pid listed in the children
    // file of the guard's main thread. If either read fails, the value stays 0.
    std::ifstream(dir / "daemon.pid") >> guard;
    const std::string children = "/proc/" + std::to_string(guard) + "/task/" + std::to_string(guard) + "/children";
    std::ifstream(children) >> daemon;
    return daemon;
}

std::uint8_t statusByte(int decoder, int offset) {
    // Only the status block is kept; the total and position blocks are filled and then thrown
    // away.
    std::uint8_t total[VZ_STATUS_BYTES], position[VZ_STATUS_BYTES], status[VZ_STATUS_BYTES] = {};
    GetSitorBStatus(decoder, total, position, status);
    return status[offset];
}

std::uint16_t deviceListChanges() {
    // The byte at the offset is the low one: 0x05 followed by 0x01 gives 261.
    return static_cast<std::uint16_t>(statusByte(0, VZ_STATUS_DEVICES) | statusByte(0, VZ_STATUS_DEVICES + 1) << 8);
}

std::uint8_t liveInputState(int decoder) {
    // The drained text is discarded; only the act of draining matters here.
    takeSyslog();
    return statusByte(decoder, VZ_STATUS_INPUT);
}

bool DecodedText::holds(const std::string& what) {
    std::vector<char> buffer(50000);
    // Every call appends what is new, so holds("") serves as a plain read.
    const std::int64_t n = ReadAcarsDecodeText(buffer.data(), static_cast<std::int64_t>(buffer.size()), decoder_);
    if (n > 0) text_.append(buffer.data(), static_cast<std::size_t>(n));
    return text_.find(what) != std::string::npos;
}

bool OwnDaemon::start() {
    // The script gets the directory, then one argument per sink, and it counts as started only
    // when it exits with status 0.
    std::vector<std::string> args{start_, dir_.string()};
    args.insert(args.end(), sinks_.begin(), sinks_.end());
    return exitedCleanly(spawn(args));
}

// The script's result is ignored, and this also runs from the destructor.
void OwnDaemon::stop() { exitedCleanly(spawn({stop_, dir_.string()})); }

pid_t OwnDaemon::pid() const { return fixtureDaemon(dir_); }

int decodeFromOwnDaemon(OwnDaemon& daemon, const std::string& sinkDescription, std::int64_t& device, int decoders) {
    if (!daemon.start()) {
        std::fprintf(stderr, "the test's own PulseAudio daemon did not start\n");
        return 1;
    }
    // The skip check comes after start, because the start script is what leaves the skip file.
    if (fixtureMissing(daemon.dir())) return kSkipExitCode;
    useFixtureDaemon(daemon.dir());
    device = inputDeviceNamed(monitorOf(sinkDescription));
    expect(device >= 0 && daemon.pid() > 0, "the monitor is listed and the daemon found");
    std::vector<std::uint8_t> block(VZ_DEVICE_INFO_BYTES);
    expect(CreateSitorBBackgroundThread(block.data(), decoders, 0) == 0, "threads start");
    SetSitorBCenterFrequency(0, 0, 30, 8, kTestCentreHz + VZ_CENTRE_OFFSET_HZ);
    expect(device >= 0 && StartSitorBSoundInput(device, 0, 0) == 0, "the input starts");
    // A failure from any earlier expectation in the process also gives 1.
    return failureCount() ? 1 : 0;
}

MonitorRecording::MonitorRecording(const std::string& sink, std::filesystem::path file) : file_(std::move(file)) {
    // The raw s16le stereo format at 48 kHz gives 4-byte frames, which leftChannel relies on.
    recorder_ = spawn({"parecord", "--raw", "--device=" + sink + ".monitor", "--format=s16le", "--rate=48000",
                       "--channels=2", file_.string()});
}

bool MonitorRecording::stop() {
    if (recorder_ > 0) {
        // SIGINT ends parecord. Because recorder_ is then cleared, a second stop, such as the one
        // in the destructor, returns the stored result without sending the signal again.
        kill(recorder_, SIGINT);
        cleanly_ = exitedCleanly(recorder_);
        recorder_ = -1;
    }
    return cleanly_;
}

std::vector<std::int16_t> MonitorRecording::leftChannel() const {
    std::ifstream in(file_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> left;
    // Each frame holds the left sample first, in little-endian order. A trailing partial frame is
    // dropped.
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4)
        left.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                                 static_cast<std::uint8_t>(bytes[at + 1]) << 8));
    return left;
}

double signalSeconds(const std::vector<std::int16_t>& samples, double rate) {
    // A block holds 10 ms of samples: at 48000 Hz that is 480 samples, and a trailing partial
    // block is skipped. A block counts when any sample goes beyond ±3277, so 150 such blocks give
    // 1.5 s.
    const auto block = static_cast<std::size_t>(rate / 100);
    std::size_t blocks = 0;
    for (std::size_t at = 0; at + block <= samples.size(); at += block)
        blocks += std::any_of(samples.begin() + static_cast<std::ptrdiff_t>(at),
                              samples.begin() + static_cast<std::ptrdiff_t>(at + block),
                              [](std::int16_t s) { return s > 3277 || s < -3277; });
    return static_cast<double>(blocks) / 100.0;
}

bool holdsWholeSignal(const std::vector<std::int16_t>& recording, double recordingRate,
                      const std::vector<std::int16_t>& message, double messageRate) {
    // The message may lose up to 0.1 s of signal and still count as whole.
    return signalSeconds(recording, recordingRate) >= signalSeconds(message, messageRate) - 0.1;
}

std::string decodedAsRecording(int decoder, const std::vector<std::int16_t>& samples, double rate) {
    DecodedText text(decoder);
    // Returns empty text when the library does not accept the samples.
    if (DecodeSitorBAudio(static_cast<std::int64_t>(samples.size()), samples.data(), static_cast<std::int64_t>(rate), decoder, 0) != 0)
        return {};
    // Done when the position reaches the samples handed over.
    waitUntil(
        [&] {
            // Text keeps being collected while waiting.
            text.holds("");
            std::uint8_t total[VZ_STATUS_BYTES] = {}, position[VZ_STATUS_BYTES] = {}, status[VZ_STATUS_BYTES];
            GetSitorBStatus(decoder, total, position, status);
            // Done once the 4 bytes of total are non-zero and equal those of position. After 120 s
            // the text gathered so far is returned anyway.
            return std::any_of(total, total + 4, [](std::uint8_t b) { return b != 0; }) &&
                   std::equal(total, total + 4, position);
        },
        std::chrono::seconds(120));
    // A last read picks up text decoded after the final poll.
    text.holds("");
    return text.text();
}

std::size_t editDistance(const std::string& sent, const std::string& decoded) {
    // A Levenshtein distance kept in one row: row[j] is the distance between the first i
    // characters of sent and the first j of decoded, and diagonal keeps the previous row's
    // row[j-1]. For "AB" against "AC" the result is 1.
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
    return row[decoded.size()];
}

std::string messageIn(const std::string& text, const std::string& id) {
    const std::size_t start = text.find("ZCZC " + id);
    if (start == std::string::npos) return {};
    const std::size_t end = text.find("NNNN", start);
    // end + 4 keeps "NNNN" itself in the result.
    return end == std::string::npos ? text.substr(start) : text.substr(start, end + 4 - start);
}
