#pragma once

#include <QLibrary>
#include <QString>

#include <cstdint>
#include <stdexcept>

// Raised when the signal library or one of its functions cannot be found.
class FunctionNotFound : public std::runtime_error {
public:
    FunctionNotFound(const QString& functionName, const QString& reason);
    const QString& functionName() const { return functionName_; }

private:
    QString functionName_;
};

// The signal library vuzozedeverizi, called by name: the library file is
// loaded on first use and kept, and every call looks its function up again,
// so a missing library or function shows at the call that needs it.
class SignalLibrary {
public:
    // The library in the application folder: ../Frameworks from the executable.
    static QString defaultPath();

    explicit SignalLibrary(const QString& path = defaultPath());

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
    template <typename Function>
    Function* resolve(const char* name);
    // Why the library file could not be loaded, naming the file.
    QString loadFailure() const;

    QString path_;
    QLibrary library_;
};
