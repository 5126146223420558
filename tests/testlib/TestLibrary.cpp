#include "TestLibrary.h"

#include "vuzozedeverizi.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

namespace {

struct Device {
    std::string name;
    std::uint32_t inputChannels;
    std::uint32_t outputChannels;
    std::uint32_t variableGain;
};

struct Status {
    std::int64_t result = 0;
    std::array<std::uint8_t, VZ_STATUS_BYTES> block{};
    std::int32_t total = 0;
    std::int32_t position = 0;
};

struct State {
    std::vector<std::string> calls;
    std::map<std::int64_t, std::deque<char>> text;
    std::map<std::int64_t, std::int64_t> volume;
    std::map<std::int64_t, Status> status;
    std::map<std::int64_t, std::vector<std::uint32_t>> toneData;
    std::map<std::int64_t, std::uint8_t*> displayBuffers;
    std::vector<Device> devices;
    std::map<std::int64_t, std::int64_t> startResult;
    std::string syslog;
    std::map<std::string, std::int64_t> results;
};

State& state() {
    static State s;
    return s;
}

// The application hands recording parts over from a thread of its own; the
// call list is the one record written from there.
std::mutex& callsMutex() {
    static std::mutex m;
    return m;
}

std::string argument(std::int64_t value) { return std::to_string(value); }

std::string argument(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string argument(const char* value) { return value; }

template <typename... Arguments>
void record(const char* name, Arguments... arguments) {
    std::string call = std::string(name) + "(";
    bool first = true;
    ((call += (first ? "" : ", ") + argument(arguments), first = false), ...);
    const std::lock_guard lock(callsMutex());
    state().calls.push_back(call + ")");
}

std::int64_t resultOf(const char* function, std::int64_t otherwise = 0) {
    const auto found = state().results.find(function);
    return found == state().results.end() ? otherwise : found->second;
}

void putUint32(void* block, std::size_t offset, std::uint32_t value) {
    std::memcpy(static_cast<std::uint8_t*>(block) + offset, &value, sizeof value);
}

}  // namespace

extern "C" {

void testlib_Reset(void) {
    const std::lock_guard lock(callsMutex());
    state() = State{};
}

void testlib_QueueText(std::int64_t decoder, const char* bytes, std::int64_t count) {
    state().text[decoder].insert(state().text[decoder].end(), bytes, bytes + count);
}

void testlib_SetResult(const char* function, std::int64_t result) { state().results[function] = result; }

void testlib_SetVolume(std::int64_t decoder, std::int64_t level) { state().volume[decoder] = level; }

void testlib_SetStatus(std::int64_t decoder, std::int64_t result, const std::uint8_t* block, std::int32_t total,
                       std::int32_t position) {
    Status& s = state().status[decoder];
    s.result = result;
    std::copy_n(block, VZ_STATUS_BYTES, s.block.begin());
    s.total = total;
    s.position = position;
}

void testlib_SetToneData(std::int64_t decoder, const std::uint32_t* bins, std::int64_t count) {
    state().toneData[decoder].assign(bins, bins + count);
}

void testlib_AddDevice(const char* name, std::uint32_t inputChannels, std::uint32_t outputChannels,
                       std::uint32_t variableGain) {
    state().devices.push_back({name, inputChannels, outputChannels, variableGain});
}

void testlib_ClearDevices(void) { state().devices.clear(); }

void testlib_SetStartResult(std::int64_t device, std::int64_t result) { state().startResult[device] = result; }

void testlib_QueueSyslog(const char* text) { state().syslog += text; }

std::int64_t testlib_CallCount(void) {
    const std::lock_guard lock(callsMutex());
    return std::int64_t(state().calls.size());
}

const char* testlib_Call(std::int64_t index) {
    const std::lock_guard lock(callsMutex());
    return state().calls.at(std::size_t(index)).c_str();
}

std::uint8_t* testlib_DisplayBuffer(std::int64_t decoder) {
    const auto it = state().displayBuffers.find(decoder);
    return it == state().displayBuffers.end() ? nullptr : it->second;
}

int64_t BuildSoundDeviceList(void) {
    record("BuildSoundDeviceList");
    return resultOf("BuildSoundDeviceList", std::int64_t(state().devices.size()));
}

int64_t GetSoundDeviceInfo(int64_t index, void* infoBlock, char* nameBuffer) {
    record("GetSoundDeviceInfo", index);
    if (index < 0 || index >= std::int64_t(state().devices.size()))
        return -1;
    const Device& device = state().devices[std::size_t(index)];
    putUint32(infoBlock, VZ_INFO_DEVICE_ID, std::uint32_t(index));
    putUint32(infoBlock, VZ_INFO_INPUT_CHANNELS, device.inputChannels);
    putUint32(infoBlock, VZ_INFO_OUTPUT_CHANNELS, device.outputChannels);
    putUint32(infoBlock, VZ_INFO_VARIABLE_GAIN, device.variableGain);
    std::snprintf(nameBuffer, VZ_DEVICE_NAME_BYTES, "%s", device.name.c_str());
    return 0;
}

int64_t StopSitorBSoundInput(int64_t decoder) {
    record("StopSitorBSoundInput", decoder);
    return resultOf("StopSitorBSoundInput");
}

int64_t StartSitorBSoundInput(int64_t device, int64_t decoder, int64_t channel) {
    record("StartSitorBSoundInput", device, decoder, channel);
    const auto found = state().startResult.find(device);
    return found == state().startResult.end() ? 0 : found->second;
}

int64_t SetInputGain(int64_t decoder, double gain) {
    record("SetInputGain", decoder, gain);
    return resultOf("SetInputGain");
}

int64_t SetSitorBAudioDisplayBuf(uint8_t* buffer, int32_t decoder) {
    record("SetSitorBAudioDisplayBuf", std::int64_t(decoder));
    state().displayBuffers[decoder] = buffer;
    return resultOf("SetSitorBAudioDisplayBuf");
}

int64_t CreateSitorBBackgroundThread(void* startBlock, int64_t numberDecoders, int64_t reserved) {
    const auto* bytes = static_cast<const std::uint8_t*>(startBlock);
    const bool zero = bytes != nullptr && std::all_of(bytes, bytes + 1024, [](std::uint8_t b) { return b == 0; });
    record("CreateSitorBBackgroundThread", zero ? "zero block" : "non-zero block", numberDecoders, reserved);
    return resultOf("CreateSitorBBackgroundThread");
}

int64_t QuitSitorBStuff(void) {
    record("QuitSitorBStuff");
    return 0;
}

int64_t GetAcarsInputVolume(int64_t decoder) {
    record("GetAcarsInputVolume", decoder);
    return state().volume[decoder];
}

int64_t ReadAcarsDecodeText(char* buffer, int64_t maximum, int64_t decoder) {
    record("ReadAcarsDecodeText", maximum, decoder);
    if (const std::int64_t refused = resultOf("ReadAcarsDecodeText"); refused < 0)
        return refused;
    std::deque<char>& queued = state().text[decoder];
    const std::int64_t count = std::min<std::int64_t>(maximum, std::int64_t(queued.size()));
    std::copy_n(queued.begin(), count, buffer);
    queued.erase(queued.begin(), queued.begin() + count);
    return count;
}

int64_t GetSitorBStatus(int64_t decoder, void* total, void* position, void* status) {
    record("GetSitorBStatus", decoder);
    const Status& s = state().status[decoder];
    std::memcpy(total, &s.total, sizeof s.total);
    std::memcpy(position, &s.position, sizeof s.position);
    std::memcpy(status, s.block.data(), s.block.size());
    return s.result;
}

int64_t GetSitorBToneData(int64_t decoder, void* toneData) {
    record("GetSitorBToneData", decoder);
    const std::vector<std::uint32_t>& bins = state().toneData[decoder];
    std::memcpy(toneData, bins.data(), std::min<std::size_t>(bins.size(), VZ_TONE_BINS) * sizeof(std::uint32_t));
    return resultOf("GetSitorBToneData");
}

int64_t SetSitorBAGCOffset(int64_t decoder, double offsetHz) {
    record("SetSitorBAGCOffset", decoder, offsetHz);
    return resultOf("SetSitorBAGCOffset");
}

int64_t SetSitorBCenterFrequency(int64_t invert, int64_t unshiftOnSpace, int64_t relockWaitSeconds,
                                 int64_t relockMaxNoise, double frequencyHz) {
    record("SetSitorBCenterFrequency", invert, unshiftOnSpace, relockWaitSeconds, relockMaxNoise, frequencyHz);
    return resultOf("SetSitorBCenterFrequency");
}

int64_t DecodeSitorBAudio(int64_t sampleCount, const int16_t*, int64_t sampleRate, int64_t decoder,
                          int64_t startTime) {
    record("DecodeSitorBAudio", sampleCount, sampleRate, decoder, startTime);
    return 0;
}

int64_t AbortSitorBRecordingDecode(int64_t decoder) {
    record("AbortSitorBRecordingDecode", decoder);
    return resultOf("AbortSitorBRecordingDecode");
}

int64_t get_syslog_text(char* buffer) {
    record("get_syslog_text");
    const std::size_t n = std::min(state().syslog.size(), std::size_t(VZ_SYSLOG_BYTES - 1));
    std::memcpy(buffer, state().syslog.data(), n);
    buffer[n] = '\0';
    state().syslog.clear();
    return resultOf("get_syslog_text", std::int64_t(n));
}
}
