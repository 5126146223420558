/*
 * Runs one decoder's work with the signal library on each tick. Poll reads the input level, then
 * the decoded text, then the status block, and trims the text last, emitting a signal after each
 * stage so views update in that order. Every library call passes its result to
 * ReportLibraryResult, which lets libraryFailures_ decide whether to show a notice. The AFC state
 * feeds its smoothed peak back into the next calculation. The settings accessors index per-decoder
 * arrays by decoder_.
 */
#include "channels/DecoderChannel.h"

#include "decoding/Afc.h"
#include "decoding/GainControl.h"
#include "decoding/SignalLibrary.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <array>

DecoderChannel::DecoderChannel(int decoder, SignalLibrary& library, const UtcClock& clock, SettingsStore& settings,
                               messages::DecoderLogs& logs)
    : decoder_(decoder), library_(library), clock_(clock), settings_(settings), logs_(logs),
      textBuf_(kTextBufferBytes, 0) {
    // The text is the program's: nothing undoes it, and the document keeps
    // no history of every append.
    document_.setUndoRedoEnabled(false);
}

// The library keeps the buffer and writes it until it quits, so it is
// registered once and never moved.
void DecoderChannel::RegisterDisplayBuffer() {
    // The vector gets its size here before the library receives its data pointer, so any later
    // assign or resize would leave the library writing to released memory.
    audioMB_.assign(kDisplayBufferBytes, 0);
    ReportLibraryResult(QStringLiteral("SetSitorBAudioDisplayBuf"),
                        library_.SetSitorBAudioDisplayBuf(audioMB_.data(), decoder_));
}

std::optional<DecoderStatus> DecoderChannel::Poll() {
    const std::int64_t level = library_.GetAcarsInputVolume(decoder_);
    ReportLibraryResult(QStringLiteral("GetAcarsInputVolume"), level);
    emit volumeRead(level);

    ReadDecodedText();
    emit graphsChanged();

    // The status comes before TrimText, so notices from ReportInputState are in the text before
    // the auto-clear check.
    const std::optional<DecoderStatus> status = UpdateDecoderStatus();
    TrimText();
    // Emitted only after the trim, so a view that follows the end of the text sees this tick's
    // final document.
    emit textSettled();
    return status;
}

std::optional<DecoderStatus> DecoderChannel::UpdateDecoderStatus() {
    std::array<std::uint8_t, DecoderStatus::kBufferBytes> total{};
    std::array<std::uint8_t, DecoderStatus::kBufferBytes> position{};
    std::array<std::uint8_t, DecoderStatus::kBufferBytes> block{};
    const std::int64_t result = library_.GetSitorBStatus(decoder_, total.data(), position.data(), block.data());
    ReportLibraryResult(QStringLiteral("GetSitorBStatus"), result);
    // On a refusal, neither statusRead nor ReportInputState happens for this tick.
    if (result < 0)
        return std::nullopt;
    const DecoderStatus status = DecoderStatus::fromBuffers(total.data(), position.data(), block.data());
    emit statusRead(status);
    ReportInputState(status.input);
    return status;
}

std::int64_t DecoderChannel::TunedCentre() const {
    // The conversion back to an integer truncates toward zero.
    return std::int64_t(tunedCentreFrequency(double(settings_.prefsCenterFreq)));
}

double DecoderChannel::UpdateAfc() {
    std::array<std::uint8_t, ToneData::kBufferBytes> buffer{};  // fresh and zeroed for every fetch
    ReportLibraryResult(QStringLiteral("GetSitorBToneData"), library_.GetSitorBToneData(decoder_, buffer.data()));
    tones_ = ToneData::fromBytes(buffer.data(), buffer.size());
    // Passing the previous filtered peak carries the smoothing across ticks.
    afc_ = nextAfcValues(afc_.peakXFiltered, tones_, TunedCentre(), settings_.prefsUseAFC);
    return afc_.afcOffset;
}

void DecoderChannel::SetAgcOffset(double offset) {
    ReportLibraryResult(QStringLiteral("SetSitorBAGCOffset"), library_.SetSitorBAGCOffset(decoder_, offset));
}

void DecoderChannel::ReportLibraryResult(const QString& call, std::int64_t result) {
    // All library calls in this class report through here, whether they succeed or fail.
    ShowNotice(libraryFailures_.note(call, result, library_));
}

bool DecoderChannel::Graphing() const { return settings_.prefsGraphing[std::size_t(decoder_)] == 1; }

void DecoderChannel::SetGraphing(bool shown) { settings_.prefsGraphing[std::size_t(decoder_)] = shown ? 1 : 0; }

int DecoderChannel::SavedGainValue() const {
    // Only the read is clamped, so a stored value above kGainSliderMaximum comes back as the
    // maximum but stays unchanged in the settings.
    return int(std::clamp<std::int64_t>(settings_.prefsInputGain[std::size_t(decoder_)], kGainSliderMinimum,
                                        kGainSliderMaximum));
}

// Stored without clamping.
void DecoderChannel::SetSavedGainValue(int value) { settings_.prefsInputGain[std::size_t(decoder_)] = value; }

void DecoderChannel::SetInputGainLevel(double gain) {
    ReportLibraryResult(QStringLiteral("SetInputGain"), library_.SetInputGain(decoder_, gain));
}

void DecoderChannel::SetFrequencyLabel(const QString& label) {
    frequencyLabel_ = label;
    // Both copies change together, so the log name and the saved setting stay the same.
    settings_.prefsDecoderFrequency[std::size_t(decoder_)] = label;
}

QString DecoderChannel::SavedFrequencyLabel() const { return settings_.prefsDecoderFrequency[std::size_t(decoder_)]; }

QString DecoderChannel::SavedInputDevice() const { return settings_.defaultSoundInputDevice[std::size_t(decoder_)]; }
