#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "WaitUntil.h"

// Helpers of the tests that run against the private PulseAudio daemon.

inline constexpr int kSkipExitCode = 77;

// True, after printing why, when the fixture could not set up the daemon in
// dir (the packages are missing): the test is then skipped.
bool fixtureMissing(const std::filesystem::path& dir);

struct ListedDevice {
    std::string name;
    std::uint32_t inputs = 0;
    std::uint32_t outputs = 0;
    std::uint32_t inputId = 0;
};

// The library's device list, freshly built.
std::vector<ListedDevice> listDevices();
// The input-device number (position among devices with inputs) of the named device, or -1.
std::int64_t inputDeviceNamed(const std::string& name);
// The library's name of the monitor of a sink described so.
std::string monitorOf(const std::string& sinkDescription);
// Points this process's sound-server clients, and the programs it starts, at
// the daemon a fixture started in dir.
void useFixtureDaemon(const std::filesystem::path& dir);
// How often what occurs in text.
std::size_t occurrences(const std::string& text, const std::string& what);

// Starts a program found on PATH with the test's environment; -1 on failure.
pid_t spawn(const std::vector<std::string>& args);
// Waits for it; true when it exited with status 0.
bool exitedCleanly(pid_t pid);

std::string takeSyslog();

// Byte `offset` of the decoder's status block.
std::uint8_t statusByte(int decoder, int offset);
// The device list counter of the status block.
std::uint16_t deviceListChanges();
// The decoder's input state, after draining the library's diagnostic text as
// the window does once a second (which is when the library looks for events).
std::uint8_t liveInputState(int decoder);

// Collects a decoder's text as it is decoded.
class DecodedText {
public:
    explicit DecodedText(int decoder) : decoder_(decoder) {}
    // Reads what is new; true when the text so far holds `what`.
    bool holds(const std::string& what);
    const std::string& text() const { return text_; }

private:
    int decoder_;
    std::string text_;
};

// Runs a daemon of the test's own with the fixture scripts, and stops it
// again when the test ends.
class OwnDaemon {
public:
    OwnDaemon(std::filesystem::path dir, std::string startScript, std::string stopScript, std::vector<std::string> sinks)
        : dir_(std::move(dir)), start_(std::move(startScript)), stop_(std::move(stopScript)), sinks_(std::move(sinks)) {}
    ~OwnDaemon() { stop(); }
    OwnDaemon(const OwnDaemon&) = delete;
    OwnDaemon& operator=(const OwnDaemon&) = delete;

    // Starts it; false when it did not start.
    bool start();
    void stop();
    // Its process, 0 when it does not run.
    pid_t pid() const;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::string start_, stop_;
    std::vector<std::string> sinks_;
};

// The PulseAudio daemon a fixture started in dir (the child of the timeout
// command whose pid it recorded), or 0.
pid_t fixtureDaemon(const std::filesystem::path& dir);

// Reports a failed expectation on stderr and counts it.
void expect(bool ok, const std::string& what);
// The expectations failed so far.
int failureCount();

// Starts the daemon with one null sink, points the library at it and feeds
// decoder 0 (of `decoders`) from the sink's monitor, tuned to the test
// messages. Returns 0 when the input runs, kSkipExitCode without the
// packages, else 1.
int decodeFromOwnDaemon(OwnDaemon& daemon, const std::string& sinkDescription, std::int64_t& device,
                        int decoders = 1);

// A parecord of a fixture sink's monitor in the sink's own format (48 kHz,
// two channels), as the library's input takes it: made alongside a live
// decoder, it holds what the server handed over.
class MonitorRecording {
public:
    MonitorRecording(const std::string& sink, std::filesystem::path file);
    ~MonitorRecording() { stop(); }
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;

    // Ends the recording; true when parecord ran and ended cleanly.
    bool stop();
    // The recording's left channel, the one the live decoder takes.
    std::vector<std::int16_t> leftChannel() const;

    static constexpr double kRate = 48000.0;

private:
    std::filesystem::path file_;
    pid_t recorder_ = -1;
    bool cleanly_ = false;
};

// How long the samples carry a signal: the 10 ms blocks that reach a tenth
// of full scale. The fixture's sinks are silent but for what is played, so
// a recording holds the whole of a message played when it carries a signal
// as long as the message does (the silence a stall puts in does not count).
double signalSeconds(const std::vector<std::int16_t>& samples, double rate);
// True when the recording carries the message's signal for as long as the
// message, to 0.1 s: a server that stalls cuts a fragment (some 50 ms) at the
// stall from each of its streams.
bool holdsWholeSignal(const std::vector<std::int16_t>& recording, double recordingRate,
                      const std::vector<std::int16_t>& message, double messageRate);

// The text the decoder makes of the samples handed over as a recording.
std::string decodedAsRecording(int decoder, const std::vector<std::int16_t>& samples, double rate);
// The edits (insertions, deletions, substitutions) that turn `decoded` into `sent`.
std::size_t editDistance(const std::string& sent, const std::string& decoded);
// The message with this id in the text: from "ZCZC id" through its "NNNN"
// line, or to the end of the text when it has none; empty without its start.
std::string messageIn(const std::string& text, const std::string& id);
