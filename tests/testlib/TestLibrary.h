#pragma once

// A stand-in for the signal library with the same seventeen functions. Tests
// script what it answers through the functions below and read back every call
// it received, with its arguments, as "Name(arg, arg)".

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
void testlib_Reset(void);
void testlib_QueueText(std::int64_t decoder, const char* bytes, std::int64_t count);
void testlib_SetVolume(std::int64_t decoder, std::int64_t level);
// The result of GetSitorBStatus, its 32-byte status block and the two counters.
void testlib_SetStatus(std::int64_t decoder, std::int64_t result, const std::uint8_t* block, std::int32_t total,
                       std::int32_t position);
void testlib_SetToneData(std::int64_t decoder, const std::uint32_t* bins, std::int64_t count);
void testlib_AddDevice(const char* name, std::uint32_t inputChannels, std::uint32_t outputChannels,
                       std::uint32_t variableGain);
// Forgets the devices added, as a library whose list changed.
void testlib_ClearDevices(void);
// The result of StartSitorBSoundInput for a device number (0 unless set).
void testlib_SetStartResult(std::int64_t device, std::int64_t result);
// The result of every later call of CreateSitorBBackgroundThread,
// SetSitorBAudioDisplayBuf, GetSitorBToneData, SetSitorBAGCOffset,
// SetSitorBCenterFrequency, SetInputGain, StopSitorBSoundInput,
// AbortSitorBRecordingDecode (each 0 unless set), ReadAcarsDecodeText (a
// negative result set is given in place of the text), BuildSoundDeviceList (the
// number of devices unless set) or get_syslog_text (the text's length unless
// set), named by function.
void testlib_SetResult(const char* function, std::int64_t result);
// Text that the next get_syslog_text hands out (then nothing until queued again).
void testlib_QueueSyslog(const char* text);
std::int64_t testlib_CallCount(void);
const char* testlib_Call(std::int64_t index);
std::uint8_t* testlib_DisplayBuffer(std::int64_t decoder);
}

inline std::vector<std::string> testlibCalls() {
    std::vector<std::string> calls;
    for (std::int64_t i = 0; i < testlib_CallCount(); ++i)
        calls.emplace_back(testlib_Call(i));
    return calls;
}
