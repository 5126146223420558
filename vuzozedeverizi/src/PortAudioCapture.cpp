#include "PortAudioCapture.h"

#include <portaudio.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "DiagnosticLog.h"
#include "SampleRates.h"

namespace vz {

namespace {

std::recursive_mutex portAudioMutex;  // PortAudio is not thread-safe

class PortAudioStream final : public CaptureStream {
public:
    PortAudioStream(const std::string& deviceName, int channelCount, double rate, int& openStreams)
        : CaptureStream(deviceName, channelCount, rate), openStreams_(openStreams) {
        ++openStreams_;
    }
    // Aborted, not stopped: a stop waits until the buffer being filled is
    // complete, which a sound server may deliver only seconds after the
    // start, and input that has not yet arrived is not wanted anyway.
    ~PortAudioStream() override {
        std::lock_guard lock(portAudioMutex);
        --openStreams_;
        if (!stream) return;
        Pa_AbortStream(stream);
        Pa_CloseStream(stream);
    }
    PaStream* stream = nullptr;

private:
    int& openStreams_;  // the back end's count, changed on its own thread only
};

int captureCallback(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                    PaStreamCallbackFlags flags, void* user) {
    auto& capture = *static_cast<CaptureStream*>(user);
    if (flags & paInputOverflow) capture.overflowed();
    capture.deliver(static_cast<const std::int16_t*>(input), frames);
    return paContinue;
}

void captureFinished(void* user) { static_cast<CaptureStream*>(user)->markFinished(); }

}  // namespace

PortAudioCapture::~PortAudioCapture() {
    std::lock_guard lock(portAudioMutex);
    if (started_) Pa_Terminate();
}

bool PortAudioCapture::ensureStarted() {
    if (started_) return true;
    const PaError error = Pa_Initialize();
    if (error != paNoError) {
        log_->add(std::string("sound system could not be started: ") + Pa_GetErrorText(error));
        return false;
    }
    started_ = true;
    return true;
}

std::vector<SoundDevice> PortAudioCapture::enumerate() {
    std::lock_guard lock(portAudioMutex);
    // PortAudio learns of new devices only when restarted, which open streams forbid.
    if (openStreams_ > 0) return listed_;
    if (started_) {
        Pa_Terminate();
        started_ = false;
    }
    std::vector<SoundDevice> devices;
    if (!ensureStarted()) return devices;
    const int count = Pa_GetDeviceCount();
    for (int i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (!info) continue;
        SoundDevice device;
        device.backend = SoundBackend::PortAudio;
        device.portAudioIndex = i;
        device.name = info->name ? info->name : "";
        device.inputChannels = info->maxInputChannels;
        device.outputChannels = info->maxOutputChannels;
        device.defaultSampleRate = info->defaultSampleRate;
        devices.push_back(device);
    }
    listed_ = devices;
    return devices;
}

std::unique_ptr<CaptureStream> PortAudioCapture::open(const SoundDevice& device, double preferredRate) {
    std::lock_guard lock(portAudioMutex);
    if (!ensureStarted()) return nullptr;
    PaStreamParameters input{};
    input.device = device.portAudioIndex;
    input.channelCount = std::min(device.inputChannels, 2);
    input.sampleFormat = paInt16;
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device.portAudioIndex);
    input.suggestedLatency = info ? info->defaultHighInputLatency : 0.1;
    double rate = preferredRate;
    if (Pa_IsFormatSupported(&input, nullptr, preferredRate) != paFormatIsSupported &&
        device.defaultSampleRate >= kMinSampleRate && device.defaultSampleRate <= kMaxDecoderRate)
        rate = device.defaultSampleRate;
    auto capture = std::make_unique<PortAudioStream>(device.name, input.channelCount, rate, openStreams_);
    PaError error = Pa_OpenStream(&capture->stream, &input, nullptr, rate, paFramesPerBufferUnspecified, paNoFlag,
                                  captureCallback, static_cast<CaptureStream*>(capture.get()));
    if (error != paNoError) {
        capture->stream = nullptr;
    } else {
        Pa_SetStreamFinishedCallback(capture->stream, captureFinished);
        error = Pa_StartStream(capture->stream);
    }
    if (error != paNoError) {
        log_->add("sound input device '" + device.name + "' could not be opened: " + Pa_GetErrorText(error));
        return nullptr;
    }
    return capture;
}

}  // namespace vz
