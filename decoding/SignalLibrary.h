#pragma once

#include <QLibrary>
#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>

// The signal library vuzozedeverizi, called by name: the library file is
// checked, loaded and its functions looked up once, at the first call, and
// kept. A call never throws: a function that cannot be found gives the result
// kFunctionNotFound, which failureText says like any other failed result.
// A file that is missing or damaged is not handed to the loader at all.
// Calls may come from any thread: the lookup runs once, whichever thread
// calls first, and the functions found are only read afterwards.
class SignalLibrary {
public:
    // The result of a call whose function (or the whole library) cannot be
    // found: below every result the library itself gives.
    static constexpr std::int64_t kFunctionNotFound = std::numeric_limits<std::int64_t>::min();

    // The library in the application folder: ../Frameworks from the executable.
    static QString defaultPath();

    explicit SignalLibrary(const QString& path = defaultPath());
    ~SignalLibrary();
    SignalLibrary(const SignalLibrary&) = delete;
    SignalLibrary& operator=(const SignalLibrary&) = delete;

    // The line that says a failed result of the call: "Function not found:
    // CALL (why)" for kFunctionNotFound, else the library's refusal.
    QString failureText(const QString& call, std::int64_t result);

    // Why the library cannot be used at all, for the listener: its file is
    // missing, damaged or could not be loaded. Empty when it was loaded.
    QString fileProblem();

    std::int64_t BuildSoundDeviceList();
    std::int64_t GetSoundDeviceInfo(std::int64_t index, void* infoBlock, char* nameBuffer);
    std::int64_t StopSitorBSoundInput(std::int64_t decoder);
    std::int64_t StartSitorBSoundInput(std::int64_t device, std::int64_t decoder, std::int64_t channel);
    std::int64_t SetInputGain(std::int64_t decoder, double gain);
    std::int64_t SetSitorBAudioDisplayBuf(std::uint8_t* buffer, std::int32_t decoder);
    std::int64_t CreateSitorBBackgroundThread(void* startBlock, std::int64_t numberDecoders,
                                              std::int64_t reserved);
    std::int64_t QuitSitorBStuff();
    std::int64_t GetAcarsInputVolume(std::int64_t decoder);
    std::int64_t ReadAcarsDecodeText(char* buffer, std::int64_t maximum, std::int64_t decoder);
    std::int64_t GetSitorBStatus(std::int64_t decoder, void* total, void* position, void* status);
    std::int64_t GetSitorBToneData(std::int64_t decoder, void* toneData);
    std::int64_t SetSitorBAGCOffset(std::int64_t decoder, double offsetHz);
    std::int64_t SetSitorBCenterFrequency(std::int64_t invert, std::int64_t unshiftOnSpace,
                                          std::int64_t relockWaitSeconds, std::int64_t relockMaxNoise,
                                          double frequencyHz);
    std::int64_t DecodeSitorBAudio(std::int64_t sampleCount, const std::int16_t* samples,
                                   std::int64_t sampleRate, std::int64_t decoder, std::int64_t startTime);
    std::int64_t AbortSitorBRecordingDecode(std::int64_t decoder);
    std::int64_t get_syslog_text(char* buffer);

private:
    struct Functions;
    // The functions as found, looked up at the first use.
    const Functions& functions();

    QString path_;
    QLibrary library_;
    std::once_flag lookedUp_;
    std::unique_ptr<Functions> functions_;
};
