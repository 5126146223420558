#include "decoding/SignalLibrary.h"

#include "vuzozedeverizi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

std::string messageFor(const QString& functionName, const QString& reason) {
    QString text = QStringLiteral("Function not found: ") + functionName;
    if (!reason.isEmpty())
        text += QStringLiteral(" (") + reason + QStringLiteral(")");
    return text.toStdString();
}

}  // namespace

FunctionNotFound::FunctionNotFound(const QString& functionName, const QString& reason)
    : std::runtime_error(messageFor(functionName, reason)), functionName_(functionName) {}

QString SignalLibrary::defaultPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Frameworks/libvuzozedeverizi.so");
}

// The path is kept without "bin/..", so that a message names the folder
// the file was looked for in.
SignalLibrary::SignalLibrary(const QString& path) : path_(QDir::cleanPath(path)), library_(path_) {}

// For a file that is not there, QLibrary goes on to try other names (in a
// folder of the processor's kind, with "lib" put before the name) and tells
// why the last of them failed; the listener is told of the file itself.
QString SignalLibrary::loadFailure() const {
    struct stat file {};
    if (::stat(QFile::encodeName(path_).constData(), &file) == 0)
        return library_.errorString();
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    return path_ + QStringLiteral(": cannot open shared object file: ") + reason;
}

template <typename Function>
Function* SignalLibrary::resolve(const char* name) {
    if (!library_.isLoaded() && !library_.load())
        throw FunctionNotFound(QString::fromLatin1(name), loadFailure());
    auto* function = reinterpret_cast<Function*>(library_.resolve(name));
    if (function == nullptr)
        throw FunctionNotFound(QString::fromLatin1(name), library_.fileName());
    return function;
}

// Each call resolves the function named like the call itself.
#define KESTRUN_CALL(function, ...) resolve<decltype(::function)>(#function)(__VA_ARGS__)

std::int64_t SignalLibrary::BuildSoundDeviceList() { return KESTRUN_CALL(BuildSoundDeviceList); }

std::int64_t SignalLibrary::GetSoundDeviceInfo(std::int64_t index, void* infoBlock, char* nameBuffer) {
    return KESTRUN_CALL(GetSoundDeviceInfo, index, infoBlock, nameBuffer);
}

std::int64_t SignalLibrary::StopSitorBSoundInput(std::int64_t decoder) {
    return KESTRUN_CALL(StopSitorBSoundInput, decoder);
}

std::int64_t SignalLibrary::StartSitorBSoundInput(std::int64_t device, std::int64_t decoder,
                                                  std::int64_t channel) {
    return KESTRUN_CALL(StartSitorBSoundInput, device, decoder, channel);
}

std::int64_t SignalLibrary::SetInputGain(std::int64_t decoder, double gain) {
    return KESTRUN_CALL(SetInputGain, decoder, gain);
}

std::int64_t SignalLibrary::SetSitorBAudioDisplayBuf(std::uint8_t* buffer, std::int32_t decoder) {
    return KESTRUN_CALL(SetSitorBAudioDisplayBuf, buffer, decoder);
}

std::int64_t SignalLibrary::CreateSitorBBackgroundThread(void* startBlock, std::int64_t numberDecoders,
                                                         std::int64_t reserved) {
    return KESTRUN_CALL(CreateSitorBBackgroundThread, startBlock, numberDecoders, reserved);
}

std::int64_t SignalLibrary::QuitSitorBStuff() { return KESTRUN_CALL(QuitSitorBStuff); }

std::int64_t SignalLibrary::GetAcarsInputVolume(std::int64_t decoder) {
    return KESTRUN_CALL(GetAcarsInputVolume, decoder);
}

std::int64_t SignalLibrary::ReadAcarsDecodeText(char* buffer, std::int64_t maximum, std::int64_t decoder) {
    return KESTRUN_CALL(ReadAcarsDecodeText, buffer, maximum, decoder);
}

std::int64_t SignalLibrary::GetSitorBStatus(std::int64_t decoder, void* total, void* position, void* status) {
    return KESTRUN_CALL(GetSitorBStatus, decoder, total, position, status);
}

std::int64_t SignalLibrary::GetSitorBToneData(std::int64_t decoder, void* toneData) {
    return KESTRUN_CALL(GetSitorBToneData, decoder, toneData);
}

std::int64_t SignalLibrary::SetSitorBAGCOffset(std::int64_t decoder, double offsetHz) {
    return KESTRUN_CALL(SetSitorBAGCOffset, decoder, offsetHz);
}

std::int64_t SignalLibrary::SetSitorBCenterFrequency(std::int64_t invert, std::int64_t unshiftOnSpace,
                                                     std::int64_t relockWaitSeconds,
                                                     std::int64_t relockMaxNoise, double frequencyHz) {
    return KESTRUN_CALL(SetSitorBCenterFrequency, invert, unshiftOnSpace, relockWaitSeconds, relockMaxNoise,
                        frequencyHz);
}

std::int64_t SignalLibrary::DecodeSitorBAudio(std::int64_t sampleCount, const std::int16_t* samples,
                                              std::int64_t sampleRate, std::int64_t decoder,
                                              std::int64_t startTime) {
    return KESTRUN_CALL(DecodeSitorBAudio, sampleCount, samples, sampleRate, decoder, startTime);
}

std::int64_t SignalLibrary::AbortSitorBRecordingDecode(std::int64_t decoder) {
    return KESTRUN_CALL(AbortSitorBRecordingDecode, decoder);
}

std::int64_t SignalLibrary::get_syslog_text(char* buffer) { return KESTRUN_CALL(get_syslog_text, buffer); }
