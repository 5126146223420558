// The seventeen C entry points: argument checks, then the library state.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <shared_mutex>

#include "Library.h"
#include "Utf8.h"
#include "WriterPreferringMutex.h"
#include "vuzozedeverizi.h"

namespace {

// Shared by calls, exclusive for creation and QuitSitorBStuff, which new
// calls let in first.
vz::WriterPreferringMutex lifeMutex;
std::unique_ptr<vz::Library> library;

constexpr std::int64_t kRefused = -1;

template <class Call>
std::int64_t withLibrary(Call call) {
    {
        std::shared_lock lock(lifeMutex);
        if (library) return call(*library);
    }
    // The first call after loading or a quit creates the library and runs
    // under the same exclusive lock, so a quit in between cannot refuse it.
    std::unique_lock lock(lifeMutex);
    if (!library) library = std::make_unique<vz::Library>();
    return call(*library);
}

void putU32(void* block, std::size_t offset, std::uint32_t value) {
    auto* bytes = static_cast<std::uint8_t*>(block) + offset;
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void putI32(void* block, std::size_t offset, std::int32_t value) { putU32(block, offset, static_cast<std::uint32_t>(value)); }

void putU16(void* block, std::size_t offset, std::uint16_t value) {
    auto* bytes = static_cast<std::uint8_t*>(block) + offset;
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

// Copies a name of at most capacity - 1 bytes, cut at a character boundary, NUL-terminated.
void copyName(char* dst, std::size_t capacity, const std::string& name) {
    const std::size_t n = vz::utf8PrefixLength(name, capacity - 1);
    std::memcpy(dst, name.data(), n);
    dst[n] = '\0';
}

std::uint32_t idField(int id) { return id < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(id); }

}  // namespace

extern "C" {

int64_t BuildSoundDeviceList(void) {
    return withLibrary([](vz::Library& lib) -> std::int64_t { return lib.capture().buildDeviceList(); });
}

int64_t GetSoundDeviceInfo(int64_t index, void* infoBlock, char* nameBuffer) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!infoBlock || !nameBuffer) return lib.refuse("GetSoundDeviceInfo", "a buffer is missing");
        vz::SoundDevice device;
        if (index < 0 || index > std::numeric_limits<int>::max() || !lib.capture().device(static_cast<int>(index), device))
            return lib.refuse("GetSoundDeviceInfo", "there is no device " + std::to_string(index));
        putU32(infoBlock, VZ_INFO_DEVICE_ID, static_cast<std::uint32_t>(index));
        putU32(infoBlock, VZ_INFO_INPUT_CHANNELS, static_cast<std::uint32_t>(device.inputChannels));
        putU32(infoBlock, VZ_INFO_OUTPUT_CHANNELS, static_cast<std::uint32_t>(device.outputChannels));
        putU32(infoBlock, VZ_INFO_INPUT_ID, idField(device.inputId));
        putU32(infoBlock, VZ_INFO_OUTPUT_ID, idField(device.outputId));
        putU32(infoBlock, VZ_INFO_VARIABLE_GAIN, 0);
        copyName(nameBuffer, VZ_DEVICE_NAME_BYTES, device.name);
        return 0;
    });
}

int64_t StopSitorBSoundInput(int64_t decoder) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!lib.acceptDecoder(decoder, "StopSitorBSoundInput")) return kRefused;
        lib.capture().stop(static_cast<int>(decoder));
        return 0;
    });
}

int64_t StartSitorBSoundInput(int64_t device, int64_t decoder, int64_t channel) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!lib.acceptDecoder(decoder, "StartSitorBSoundInput")) return kRefused;
        if (device < 0 || device > std::numeric_limits<int>::max())
            return lib.refuse("StartSitorBSoundInput", "there is no input device " + std::to_string(device));
        if (channel != 0 && channel != 1)
            return lib.refuse("StartSitorBSoundInput", "channel must be 0 or 1, not " + std::to_string(channel));
        return lib.capture().start(static_cast<int>(device), static_cast<int>(decoder), static_cast<int>(channel)) ? 0 : kRefused;
    });
}

int64_t SetInputGain(int64_t decoder, double gain) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!lib.acceptDecoder(decoder, "SetInputGain")) return kRefused;
        if (!(gain >= 0.0 && gain <= 1.0))
            return lib.refuse("SetInputGain", "gain must be 0.0..1.0, not " + std::to_string(gain));
        lib.slot(decoder).gain.store(gain, std::memory_order_relaxed);
        return 0;
    });
}

int64_t SetSitorBAudioDisplayBuf(uint8_t* buffer, int32_t decoder) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!buffer) return lib.refuse("SetSitorBAudioDisplayBuf", "the buffer is missing");
        if (!lib.acceptDecoder(decoder, "SetSitorBAudioDisplayBuf")) return kRefused;
        lib.slot(decoder).setDisplayBuffer(buffer);
        return 0;
    });
}

int64_t CreateSitorBBackgroundThread(void* startBlock, int64_t numberDecoders, int64_t reserved) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!startBlock) return lib.refuse("CreateSitorBBackgroundThread", "the start block is missing");
        if (reserved != 0) return lib.refuse("CreateSitorBBackgroundThread", "the third argument must be 0");
        return lib.startWorkers(numberDecoders) ? 0 : kRefused;
    });
}

int64_t QuitSitorBStuff(void) {
    std::unique_lock lock(lifeMutex);
    library.reset();
    return 0;
}

int64_t GetAcarsInputVolume(int64_t decoder) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!lib.acceptDecoder(decoder, "GetAcarsInputVolume")) return kRefused;
        return lib.slot(decoder).level.load(std::memory_order_relaxed);
    });
}

int64_t ReadAcarsDecodeText(char* buffer, int64_t maximum, int64_t decoder) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!buffer) return lib.refuse("ReadAcarsDecodeText", "the buffer is missing");
        if (maximum < 0) return lib.refuse("ReadAcarsDecodeText", "negative maximum " + std::to_string(maximum));
        if (!lib.acceptDecoder(decoder, "ReadAcarsDecodeText")) return kRefused;
        return static_cast<std::int64_t>(lib.slot(decoder).text.read(buffer, static_cast<std::size_t>(maximum)));
    });
}

int64_t GetSitorBStatus(int64_t decoder, void* total, void* position, void* status) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!total || !position || !status) return lib.refuse("GetSitorBStatus", "a buffer is missing");
        if (!lib.acceptDecoder(decoder, "GetSitorBStatus")) return kRefused;
        const vz::DecoderSnapshot snap = lib.slot(decoder).snapshot();
        putI32(total, 0, snap.total);
        putI32(position, 0, snap.position);
        auto* bytes = static_cast<std::uint8_t*>(status);
        bytes[VZ_STATUS_GOOD] = snap.status.good ? 1 : 0;
        bytes[VZ_STATUS_BAD] = snap.status.bad ? 1 : 0;
        bytes[VZ_STATUS_PHASE] = snap.status.phase ? 1 : 0;
        bytes[VZ_STATUS_ERRORS] = snap.status.errors;
        putU16(status, VZ_STATUS_SECONDS, snap.status.seconds);
        bytes[VZ_STATUS_LOCKED] = snap.status.locked ? 1 : 0;
        bytes[VZ_STATUS_INPUT] = lib.slot(decoder).inputState.load(std::memory_order_relaxed);
        putU16(status, VZ_STATUS_DEVICES, static_cast<std::uint16_t>(lib.capture().deviceListChanges()));
        bytes[VZ_STATUS_SERVER] = static_cast<std::uint8_t>(lib.capture().serverState());
        bytes[VZ_STATUS_RECORDING_TEXT] = snap.recordingGaveText ? 1 : 0;
        return 0;
    });
}

int64_t GetSitorBToneData(int64_t decoder, void* toneData) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!toneData) return lib.refuse("GetSitorBToneData", "the buffer is missing");
        if (!lib.acceptDecoder(decoder, "GetSitorBToneData")) return kRefused;
        const vz::DecoderSnapshot snap = lib.slot(decoder).snapshot();
        for (std::size_t bin = 0; bin < snap.tone.size(); ++bin) putU32(toneData, 4 * bin, snap.tone[bin]);
        return 0;
    });
}

int64_t SetSitorBAGCOffset(int64_t decoder, double offsetHz) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!lib.acceptDecoder(decoder, "SetSitorBAGCOffset")) return kRefused;
        if (!std::isfinite(offsetHz)) return lib.refuse("SetSitorBAGCOffset", "the offset is not a number");
        lib.slot(decoder).afcOffsetHz.store(offsetHz, std::memory_order_relaxed);
        return 0;
    });
}

int64_t SetSitorBCenterFrequency(int64_t invert, int64_t unshiftOnSpace, int64_t relockWaitSeconds,
                                 int64_t relockMaxNoise, double frequencyHz) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        const double centre = frequencyHz - VZ_CENTRE_OFFSET_HZ;
        if (!(centre > 0.0 && centre < VZ_MAX_CENTRE_HZ))
            return lib.refuse("SetSitorBCenterFrequency", "frequency " + std::to_string(frequencyHz) + " Hz");
        sitorb::Tuning tuning;
        tuning.centreHz = centre;
        tuning.invert = invert != 0;
        tuning.unshiftOnSpace = unshiftOnSpace != 0;
        tuning.relockWaitSeconds = static_cast<double>(std::max<std::int64_t>(relockWaitSeconds, 0));
        tuning.relockMaxNoise = static_cast<int>(std::clamp<std::int64_t>(relockMaxNoise, 0, 15));
        lib.tuning().set(tuning);
        return 0;
    });
}

int64_t DecodeSitorBAudio(int64_t sampleCount, const int16_t* samples, int64_t sampleRate, int64_t decoder,
                          int64_t startTime) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!samples) return lib.refuse("DecodeSitorBAudio", "the samples are missing");
        if (sampleCount < 0 || sampleCount > std::numeric_limits<std::int32_t>::max())
            return lib.refuse("DecodeSitorBAudio", "sample count " + std::to_string(sampleCount));
        if (sampleRate < vz::kMinSampleRate)
            return lib.refuse("DecodeSitorBAudio", "sample rate " + std::to_string(sampleRate) + " Hz is below 8000 Hz");
        if (!lib.acceptDecoder(decoder, "DecodeSitorBAudio")) return kRefused;
        auto job = vz::copyRecording(samples, static_cast<std::size_t>(sampleCount), sampleRate, startTime);
        if (!job) return lib.refuse("DecodeSitorBAudio", "no memory for " + std::to_string(sampleCount) + " samples");
        lib.slot(decoder).submitRecording(std::move(job));
        lib.wake(decoder);
        return 0;
    });
}

int64_t AbortSitorBRecordingDecode(int64_t decoder) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!lib.acceptDecoder(decoder, "AbortSitorBRecordingDecode")) return kRefused;
        lib.slot(decoder).abortRecording();
        lib.log().add("decoder " + std::to_string(decoder) + ": recording playback aborted");
        return 0;
    });
}

int64_t get_syslog_text(char* buffer) {
    return withLibrary([&](vz::Library& lib) -> std::int64_t {
        if (!buffer) return lib.refuse("get_syslog_text", "the buffer is missing");
        lib.capture().checkStreams();
        return static_cast<std::int64_t>(lib.log().take(buffer, VZ_SYSLOG_BYTES));
    });
}

}  // extern "C"
