#include "Decoder.h"

#include "BitClock.h"
#include "BitMetric.h"
#include "CaseTracker.h"
#include "Ccir476.h"
#include "CharacterFramer.h"
#include "DisplayTrace.h"
#include "DiversityCombiner.h"
#include "HeaderLine.h"
#include "LockMonitor.h"
#include "Resampler.h"
#include "ToneMagnitudes.h"
#include "TextGate.h"
#include "TextStatistics.h"
#include "ToneDemodulator.h"
#include "ToneTracker.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sitorb {

namespace {
// A locked decoder moves to another framing only when it is clearly better.
constexpr float kSwitchMargin = 30.0f;
// Posterior probability below which a character prints as "*".
constexpr float kConfident = 0.2f;
// The first characters after phasing are decided expecting a start code.
constexpr int kStartPairs = 6;
}  // namespace

struct Decoder::Impl {
    Tuning tuning;
    double afcOffset = 0.0;
    double sampleRate = 0.0;
    double seconds = 0.0;  // audio time processed

    Resampler resampler;
    double mixHz = 0.0;  // the tuned centre: the resampler's mix frequency
    ToneTracker tracker;
    int sinceFollow = 0;  // samples since the tracker last followed the demodulator
    ToneDemodulator tones;
    BitClock clock;
    BitMetric metric;
    CharacterFramer framer;
    CaseTracker cases;
    TextGate gate;
    LockMonitor monitor;
    ToneMagnitudes spectrum;
    DisplayTrace display;

    int current = -1;  // the framing in use while locked
    long long lastHandled = -1;  // serial of the last pair printed or judged
    long long lastGood = -1;     // serial of the last pair decided with confidence
    int sincePhasing = 0;        // pairs printed since phasing, counted up to a header line's length
    std::vector<CharacterFramer::Pair> header;  // the pairs after phasing, held
    bool lastWasIdle = false;                   // the last pair printed was decided idle
    std::string text;
    std::vector<std::complex<float>> baseband;

    void applyTuning() {
        const double mix = tuning.centreHz + afcOffset;
        if (mix != mixHz) {
            tracker.retune(mix - mixHz);
            mixHz = mix;
            resampler.setMixFrequency(mix);
        }
        tones.setInvert(tuning.invert);
        cases.setUnshiftOnSpace(tuning.unshiftOnSpace);
        monitor.configure(tuning.relockWaitSeconds, tuning.relockMaxNoise);
    }

    void resetSignal() {
        resampler.reset();
        tracker.reset();
        sinceFollow = 0;
        tones.reset();
        clock.reset();
        metric.reset();
        framer.reset();
        cases.reset();
        gate.reset();
        monitor.reset();
        spectrum.reset();
        display.reset();
        current = -1;
        lastHandled = lastGood = -1;
        sincePhasing = static_cast<int>(HeaderLine::kPairs);
        header.clear();
        lastWasIdle = false;
        seconds = 0.0;
    }

    // Characters that carry no text: phasing and the idle signals.
    static bool idle(const PairDecision& d) {
        return d.phasing || d.code == ccir476::kAlpha || d.code == ccir476::kBeta || d.code == ccir476::kRepetition;
    }

    static bool decided(const PairDecision& d) { return d.phasing || d.confidence >= kConfident; }

    void print(CharacterFramer::Pair pair) {
        if (sincePhasing < kStartPairs && !pair.decision.phasing)
            pair.decision = DiversityCombiner::combine(pair.dx, pair.rx, TextStatistics::instance().logStartPrior());
        const PairDecision& d = pair.decision;
        lastHandled = pair.serial;
        const bool good = decided(d);
        if (good) lastGood = pair.serial;
        if (d.phasing) monitor.phasing(seconds);
        monitor.character(good);
        // Idle twice in a row, or phasing, ends what may be a header line;
        // one idle word may be a header word taken for idle.
        const bool idleRun = good && idle(d) && lastWasIdle;
        lastWasIdle = good && idle(d);
        if (!d.phasing && !idleRun && sincePhasing < static_cast<int>(HeaderLine::kPairs)) {
            // The pairs after phasing wait until they can be read as a header line.
            ++sincePhasing;
            header.push_back(pair);
            if (header.size() == HeaderLine::kPairs) settleHeader();
            return;
        }
        settleHeader();
        sincePhasing = d.phasing ? 0 : static_cast<int>(HeaderLine::kPairs);
        cases.push(pair, good);
        drain();
    }

    void settleHeader() {
        if (header.empty()) return;
        std::vector<KnownCase> known;
        HeaderLine::decide(header, known);
        const auto pairs = std::exchange(header, {});
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            cases.push(pairs[i], decided(pairs[i].decision), known[i]);
            drain();
        }
    }

    // Hands the pairs whose case is settled to the gate.
    void drain() {
        for (const CasedPair& c : cases.take()) {
            const PairDecision& e = c.pair.decision;
            const TextGate::Proof proof{e.evidence, e.copiesAgree};
            if (!c.good)
                gate.bad(proof);
            else if (e.phasing)
                gate.good({}, true, proof);
            else
                gate.good(c.figures ? ccir476::figureText(e.code) : ccir476::letterText(e.code), idle(e), proof);
            if (gate.quiet()) {
                // The signal is gone: what waits in the case tracker is
                // judged again once the framing proves itself.
                cases.reset();
                lastHandled = c.pair.serial;
                return;
            }
        }
    }

    // Prints the pairs of framing h not yet handled that proved it, from
    // the first two whose copies agree (earlier ones predate the timing).
    void catchUp(int h) {
        std::vector<CharacterFramer::Pair> pairs;
        for (const auto& p : framer.recent(h))
            if (p.serial > lastHandled) pairs.push_back(p);
        std::size_t first = 0;
        while (first + 1 < pairs.size() && !(pairs[first].decision.copiesAgree && pairs[first + 1].decision.copiesAgree))
            ++first;
        for (std::size_t i = first; i < pairs.size(); ++i) print(pairs[i]);
    }

    // Where phasing ended among the pairs (two phasing pairs in a row, so
    // that one header pair mistaken for phasing does not count); 0 when
    // none is remembered.
    static std::size_t afterPhasing(const std::vector<CharacterFramer::Pair>& pairs) {
        std::size_t first = pairs.size();
        while (first > 1 && !(pairs[first - 1].decision.phasing && pairs[first - 2].decision.phasing)) --first;
        return first == 1 ? 0 : first;
    }

    // Prints all pairs of framing h remembered since phasing ended.
    void replaySincePhasing(int h) {
        const auto pairs = framer.recent(h, CharacterFramer::kKept);
        for (std::size_t i = afterPhasing(pairs); i < pairs.size(); ++i) print(pairs[i]);
    }

    // A first lock that comes late, on a weak signal, prints the message
    // from the phasing still remembered; otherwise from the proof.
    void catchUpAtLock(int h) {
        const auto pairs = framer.recent(h, CharacterFramer::kKept);
        const std::size_t first = afterPhasing(pairs);
        if (first == 0) {
            catchUp(h);
            return;
        }
        sincePhasing = 0;
        lastWasIdle = false;
        for (std::size_t i = first; i < pairs.size(); ++i) print(pairs[i]);
    }

    void onPair(const CharacterFramer::Pair& pair) {
        const int h = pair.hypothesis;
        if (!monitor.locked()) {
            if (pair.decision.phasing && pair.decision.copiesAgree) monitor.phasing(seconds);
            if (h != framer.best() || !framer.proven(h)) return;
            current = h;
            monitor.lock(seconds);
            cases.reset();
            gate.reset();
            header.clear();
            sincePhasing = static_cast<int>(HeaderLine::kPairs);  // a header follows phasing, not the lock
            catchUpAtLock(h);
            return;
        }
        if (h != current) {
            if (framer.proven(h) && framer.evidence(h) > framer.evidence(current) + kSwitchMargin) {
                // What the old framing decided since its last good pair is
                // replaced by the new framing's decisions. Text after idle
                // that the gate still holds is all replaced: phasing fits
                // both repeat orders, so the framing taken during phasing is
                // often corrected only by the header that follows.
                const bool replaceHeld = gate.holding();
                if (replaceHeld)
                    header.clear();
                else
                    settleHeader();
                cases.flush();
                drain();
                current = h;
                gate.resume();
                if (replaceHeld) {
                    sincePhasing = 0;
                    lastWasIdle = false;
                    replaySincePhasing(h);
                } else {
                    lastHandled = std::min(lastHandled, lastGood);
                    catchUp(h);
                }
            }
            return;
        }
        if (gate.quiet()) {
            // The signal was lost; print again once the framing proves itself.
            monitor.character(false);
            if (framer.proven(h)) {
                gate.resume();
                catchUp(h);
            }
            return;
        }
        print(pair);
    }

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
            if (const auto pair = framer.push(*llr)) onPair(*pair);
            if (monitor.update(seconds)) {
                framer.clear();
                current = -1;
            }
        }
        text += gate.take();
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

std::string Decoder::takeText() { return std::exchange(impl_->text, {}); }
LockStatus Decoder::status() const { return impl_->monitor.status(); }
std::array<std::uint32_t, kToneBins> Decoder::toneData() const { return impl_->spectrum.bins(); }
std::array<std::uint8_t, kDisplayColumns> Decoder::displayData() const { return impl_->display.snapshot(); }
void Decoder::reset() { impl_->resetSignal(); }

}  // namespace sitorb
