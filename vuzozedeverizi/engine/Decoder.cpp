#include "Decoder.h"

#include "BitClock.h"
#include "BitMetric.h"
#include "CharacterFramer.h"
#include "DisplayTrace.h"
#include "PairsToText.h"
#include "Resampler.h"
#include "ToneDemodulator.h"
#include "ToneMagnitudes.h"
#include "ToneTracker.h"

#include <complex>
#include <utility>
#include <vector>

namespace sitorb {

struct Decoder::Impl {
    Tuning tuning;
    double afcOffset = 0.0;
    double sampleRate = 0.0;
    double seconds = 0.0;  // audio time processed

    Resampler resampler;
    double mixHz = 0.0;  // the tuned centre: the resampler's mix frequency
    ToneTracker tracker;
    long trackerMoves = 0;  // the tracker's jumps the stages have been told of
    int sinceFollow = 0;    // samples since the tracker last followed the demodulator
    ToneDemodulator tones;
    BitClock clock;
    BitMetric metric;
    CharacterFramer framer;
    PairsToText text;
    ToneMagnitudes spectrum;
    DisplayTrace display;

    std::string printed;
    std::vector<std::complex<float>> baseband;

    void applyTuning() {
        const double mix = tuning.centreHz + afcOffset;
        if (mix != mixHz) {
            tracker.retune(mix - mixHz);
            mixHz = mix;
            resampler.setMixFrequency(mix);
        }
        tones.setInvert(tuning.invert);
        text.configure(tuning.unshiftOnSpace, tuning.relockWaitSeconds, tuning.relockMaxNoise);
    }

    void resetSignal() {
        resampler.reset();
        tracker.reset();
        trackerMoves = tracker.moves();
        sinceFollow = 0;
        tones.reset();
        clock.reset();
        metric.reset();
        framer.reset();
        text.reset();
        spectrum.reset();
        display.reset();
        seconds = 0.0;
    }

    // Samples -> baseband -> tones -> bits -> character pairs -> text.
    void process(const std::int16_t* samples, std::size_t count, double rate) {
        if (rate != sampleRate) {  // the resampler keeps its mix frequency
            sampleRate = rate;
            resampler.configure(rate);
            spectrum.configure(rate);
        }
        spectrum.push(samples, count);
        baseband.clear();
        resampler.process(samples, count, baseband);
        const double step = 1.0 / Resampler::kOutputRate;
        for (const auto& z : baseband) {
            seconds += step;
            tracker.push(z);
            if (tracker.moves() != trackerMoves) {
                // The tones were found elsewhere. How well the bits kept
                // their phase, and their rhythm unless the filters showed
                // the keying, were measured through filters that missed the
                // tones, and would mislead the first bits where they are.
                trackerMoves = tracker.moves();
                metric.newPlace();
                if (!tones.showsKeyingAt(tracker.offset())) clock.newPlace();
            }
            if (++sinceFollow == ToneDemodulator::kSamplesPerBit) {
                sinceFollow = 0;
                if (tracker.following()) tracker.follow(tones.frequencyError(), ToneDemodulator::kSamplesPerBit);
            }
            tones.setOffset(tracker.offset());
            const ToneSample t = tones.push(z);
            display.push(t.b, t.y);
            const auto bit = clock.push(t);
            if (!bit) continue;
            const auto llr = metric.push(*bit, tones.noiseEnergy());
            if (!llr) continue;
            if (const auto pair = framer.push(*llr)) text.push(*pair, framer, seconds);
            if (text.tick(seconds)) framer.clear();
        }
        printed += text.take();
    }
};

Decoder::Decoder() : impl_(std::make_unique<Impl>()) { impl_->resetSignal(); }
Decoder::~Decoder() = default;

void Decoder::setTuning(const Tuning& tuning) {
    impl_->tuning = tuning;
    impl_->applyTuning();
}

void Decoder::setAfcOffset(double hz) {
    impl_->afcOffset = hz;
    impl_->applyTuning();
}

void Decoder::process(const std::int16_t* samples, std::size_t count, double sampleRate) {
    if (!samples || count == 0 || !(sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate)) return;
    impl_->process(samples, count, sampleRate);
}

std::string Decoder::takeText() { return std::exchange(impl_->printed, {}); }
LockStatus Decoder::status() const { return impl_->text.status(); }
std::array<std::uint32_t, kToneBins> Decoder::toneData() const { return impl_->spectrum.bins(); }
std::array<std::uint8_t, kDisplayColumns> Decoder::displayData() const { return impl_->display.snapshot(); }
void Decoder::reset() { impl_->resetSignal(); }

}  // namespace sitorb
