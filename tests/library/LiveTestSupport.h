#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Helpers of the tests that run against the private PulseAudio daemon.

inline constexpr int kSkipExitCode = 77;

// True, after printing why, when the fixture could not set up the daemon in
// dir (the packages are missing): the test is then skipped.
bool fixtureMissing(const std::filesystem::path& dir);

// The input-device number (position among devices with inputs) of the named device, or -1.
std::int64_t inputDeviceNamed(const std::string& name);

// Starts a program found on PATH with the test's environment; -1 on failure.
pid_t spawn(const std::vector<std::string>& args);
// Waits for it; true when it exited with status 0.
bool exitedCleanly(pid_t pid);

std::string takeSyslog();

// Reports a failed expectation on stderr and counts it.
void expect(bool ok, const std::string& what);
// The expectations failed so far.
int failureCount();
