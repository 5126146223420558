#include "decoding/SignalLibrary.h"

#include "decoding/CallFailures.h"
#include "decoding/LibraryFile.h"

#include "vuzozedeverizi.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString messageFor(const QString& functionName, const QString& reason) {
    QString text = QStringLiteral("Function not found: ") + functionName;
    if (!reason.isEmpty())
        text += QStringLiteral(" (") + reason + QStringLiteral(")");
    return text;
}

}  // namespace

// Each function by its name in the library, null when it cannot be found.
struct SignalLibrary::Functions {
#define KESTRUN_FUNCTION(name) decltype(&::name) name = nullptr;
#define KESTRUN_FUNCTIONS                                \
    KESTRUN_FUNCTION(BuildSoundDeviceList)               \
    KESTRUN_FUNCTION(GetSoundDeviceInfo)                 \
    KESTRUN_FUNCTION(StopSitorBSoundInput)               \
    KESTRUN_FUNCTION(StartSitorBSoundInput)              \
    KESTRUN_FUNCTION(SetInputGain)                       \
    KESTRUN_FUNCTION(SetSitorBAudioDisplayBuf)           \
    KESTRUN_FUNCTION(CreateSitorBBackgroundThread)       \
    KESTRUN_FUNCTION(QuitSitorBStuff)                    \
    KESTRUN_FUNCTION(GetAcarsInputVolume)                \
    KESTRUN_FUNCTION(ReadAcarsDecodeText)                \
    KESTRUN_FUNCTION(GetSitorBStatus)                    \
    KESTRUN_FUNCTION(GetSitorBToneData)                  \
    KESTRUN_FUNCTION(SetSitorBAGCOffset)                 \
    KESTRUN_FUNCTION(SetSitorBCenterFrequency)           \
    KESTRUN_FUNCTION(DecodeSitorBAudio)                  \
    KESTRUN_FUNCTION(AbortSitorBRecordingDecode)         \
    KESTRUN_FUNCTION(get_syslog_text)
    KESTRUN_FUNCTIONS
#undef KESTRUN_FUNCTION
    // Why a function is missing: the library's fileProblem when it could
    // not be loaded, else the library's file.
    QString missingReason;
    QString fileProblem;
};

QString SignalLibrary::defaultPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Frameworks/libvuzozedeverizi.so");
}

// The path is kept without "bin/..", so that a message names the folder
// the file was looked for in.
SignalLibrary::SignalLibrary(const QString& path) : path_(QDir::cleanPath(path)), library_(path_) {}

SignalLibrary::~SignalLibrary() = default;

const SignalLibrary::Functions& SignalLibrary::functions() {
    std::call_once(lookedUp_, [this] {
        auto found = std::make_unique<Functions>();
        const LibraryFileFault fault = libraryFileFault(path_);
        if (fault == LibraryFileFault::None && library_.load()) {
#define KESTRUN_FUNCTION(name) found->name = reinterpret_cast<decltype(&::name)>(library_.resolve(#name));
            KESTRUN_FUNCTIONS
#undef KESTRUN_FUNCTION
            found->missingReason = library_.fileName();
        } else {
            found->fileProblem = libraryFileProblemText(path_, fault, library_.errorString());
            found->missingReason = found->fileProblem;
        }
        functions_ = std::move(found);
    });
    return *functions_;
}

QString SignalLibrary::failureText(const QString& call, std::int64_t result) {
    return result == kFunctionNotFound ? messageFor(call, functions().missingReason) : libraryRefusalText(call, result);
}

QString SignalLibrary::fileProblem() { return functions().fileProblem; }

// Each call runs the function named like the call itself, when there is one.
#define KESTRUN_CALL(function, ...)                                                \
    do {                                                                           \
        const auto found = functions().function;                                   \
        return found == nullptr ? kFunctionNotFound : std::int64_t(found(__VA_ARGS__)); \
    } while (false)

std::int64_t SignalLibrary::BuildSoundDeviceList() { KESTRUN_CALL(BuildSoundDeviceList); }

std::int64_t SignalLibrary::GetSoundDeviceInfo(std::int64_t index, void* infoBlock, char* nameBuffer) {
    KESTRUN_CALL(GetSoundDeviceInfo, index, infoBlock, nameBuffer);
}

std::int64_t SignalLibrary::StopSitorBSoundInput(std::int64_t decoder) { KESTRUN_CALL(StopSitorBSoundInput, decoder); }

std::int64_t SignalLibrary::StartSitorBSoundInput(std::int64_t device, std::int64_t decoder,
                                                  std::int64_t channel) {
    KESTRUN_CALL(StartSitorBSoundInput, device, decoder, channel);
}

std::int64_t SignalLibrary::SetInputGain(std::int64_t decoder, double gain) {
    KESTRUN_CALL(SetInputGain, decoder, gain);
}

std::int64_t SignalLibrary::SetSitorBAudioDisplayBuf(std::uint8_t* buffer, std::int32_t decoder) {
    KESTRUN_CALL(SetSitorBAudioDisplayBuf, buffer, decoder);
}

std::int64_t SignalLibrary::CreateSitorBBackgroundThread(void* startBlock, std::int64_t numberDecoders,
                                                         std::int64_t reserved) {
    KESTRUN_CALL(CreateSitorBBackgroundThread, startBlock, numberDecoders, reserved);
}

std::int64_t SignalLibrary::QuitSitorBStuff() { KESTRUN_CALL(QuitSitorBStuff); }

std::int64_t SignalLibrary::GetAcarsInputVolume(std::int64_t decoder) { KESTRUN_CALL(GetAcarsInputVolume, decoder); }

std::int64_t SignalLibrary::ReadAcarsDecodeText(char* buffer, std::int64_t maximum, std::int64_t decoder) {
    KESTRUN_CALL(ReadAcarsDecodeText, buffer, maximum, decoder);
}

std::int64_t SignalLibrary::GetSitorBStatus(std::int64_t decoder, void* total, void* position, void* status) {
    KESTRUN_CALL(GetSitorBStatus, decoder, total, position, status);
}

std::int64_t SignalLibrary::GetSitorBToneData(std::int64_t decoder, void* toneData) {
    KESTRUN_CALL(GetSitorBToneData, decoder, toneData);
}

std::int64_t SignalLibrary::SetSitorBAGCOffset(std::int64_t decoder, double offsetHz) {
    KESTRUN_CALL(SetSitorBAGCOffset, decoder, offsetHz);
}

std::int64_t SignalLibrary::SetSitorBCenterFrequency(std::int64_t invert, std::int64_t unshiftOnSpace,
                                                     std::int64_t relockWaitSeconds,
                                                     std::int64_t relockMaxNoise, double frequencyHz) {
    KESTRUN_CALL(SetSitorBCenterFrequency, invert, unshiftOnSpace, relockWaitSeconds, relockMaxNoise,
                 frequencyHz);
}

std::int64_t SignalLibrary::DecodeSitorBAudio(std::int64_t sampleCount, const std::int16_t* samples,
                                              std::int64_t sampleRate, std::int64_t decoder,
                                              std::int64_t startTime) {
    KESTRUN_CALL(DecodeSitorBAudio, sampleCount, samples, sampleRate, decoder, startTime);
}

std::int64_t SignalLibrary::AbortSitorBRecordingDecode(std::int64_t decoder) {
    KESTRUN_CALL(AbortSitorBRecordingDecode, decoder);
}

std::int64_t SignalLibrary::get_syslog_text(char* buffer) { KESTRUN_CALL(get_syslog_text, buffer); }
