#include "PairsToText.h"

#include "Ccir476.h"
#include "DiversityCombiner.h"
#include "HeaderLine.h"
#include "TextStatistics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sitorb {

namespace {

// A locked decoder moves to another framing only when it is clearly better.
constexpr float kSwitchMargin = 30.0f;
// Posterior probability below which a character prints as "*".
constexpr float kConfident = 0.2f;
// The first characters after phasing are decided expecting a start code.
constexpr std::size_t kStartPairs = 6;
// A break shows within this many pairs of a framing: the repeat delay of
// five and the few that show it.
constexpr int kBreakPairs = 12;
// Evidence (nats) of a pair whose copies contradict each other: the
// followed framing's first such pair after a break marks it.
constexpr float kContradicting = -10.0f;
// Soft bits (all seven together) of a copy that carries nothing.
constexpr float kSilentCopy = 1e-3f;

// Characters that carry no text: phasing and the idle signals.
bool idle(const PairDecision& d) {
    return d.phasing || d.code == ccir476::kAlpha || d.code == ccir476::kBeta || d.code == ccir476::kRepetition;
}

// A copy received as silence: a stalled sound server's gap.
bool silent(const SlotLlr& copy) {
    float sum = 0.0f;
    for (float llr : copy) sum += std::abs(llr);
    return sum < kSilentCopy;
}

bool decided(const PairDecision& d) { return d.phasing || d.confidence >= kConfident; }

// Where phasing ended among the pairs (two phasing pairs in a row, so that
// one header pair mistaken for phasing does not count); 0 when none is
// remembered. The two phasing pairs stand just before it.
std::size_t afterPhasing(const std::vector<CharacterFramer::Pair>& pairs) {
    std::size_t first = pairs.size();
    while (first > 1 && !(pairs[first - 1].decision.phasing && pairs[first - 2].decision.phasing)) --first;
    return first == 1 ? 0 : first;
}

// The first pair from `from` on whose copies agree (the last one if none):
// pairs before it most often predate the signal.
std::size_t firstAgreeing(const std::vector<CharacterFramer::Pair>& pairs, std::size_t from) {
    while (from + 1 < pairs.size() && !pairs[from].decision.copiesAgree) ++from;
    return from;
}

}  // namespace

void PairsToText::configure(bool unshiftOnSpace, double relockWaitSeconds, int relockMaxNoise) {
    cases_.setUnshiftOnSpace(unshiftOnSpace);
    monitor_.configure(relockWaitSeconds, relockMaxNoise);
}

void PairsToText::reset() {
    cases_.reset();
    gate_.reset();
    monitor_.reset();
    stage_ = Stage::searching;
    current_ = -1;
    lastHandled_ = lastGood_ = -1;
    lastWasIdle_ = false;
    header_.clear();
    placesRead_ = 0;
    lineStart_ = -1;
}

bool PairsToText::tick(double now) {
    if (!monitor_.update(now)) return false;
    stage_ = Stage::searching;
    current_ = -1;
    return true;
}

void PairsToText::push(CharacterFramer::Pair pair, const CharacterFramer& framer, double now) {
    now_ = now;
    const int h = pair.hypothesis;
    if (stage_ == Stage::searching) {
        if (pair.decision.phasing && pair.decision.copiesAgree) monitor_.phasing(now);
        if (h == framer.best() && framer.proven(h)) lock(h, framer);
        return;
    }
    if (h != current_) {
        if (framer.proven(h) && framer.evidence(h) > framer.evidence(current_) + kSwitchMargin)
            switchTo(h, framer);
        else if (!gate_.quiet() && framer.framingAfterBreak(current_) == h)
            resumeAfterBreak(h, framer);
        return;
    }
    if (gate_.quiet()) {
        // The signal was lost; print again once the framing proves itself.
        monitor_.character(false);
        if (framer.proven(h)) {
            gate_.resume();
            catchUp(framer, h);
        }
        return;
    }
    if (const int idleAt = framer.idleFraming(pair); idleAt >= 0) {
        // Idle read bits off: it is idle, and the framing that reads it so is followed.
        framer.recent(idleAt, 1, recent_);
        pair.decision = recent_.front().decision;
        current_ = idleAt;
    }
    print(pair);
}

void PairsToText::lock(int h, const CharacterFramer& framer) {
    current_ = h;
    monitor_.lock(now_);
    cases_.reset();
    gate_.reset();
    header_.clear();
    placesRead_ = 0;
    stage_ = Stage::text;  // a header follows phasing, not the lock
    catchUpAtLock(framer, h);
}

void PairsToText::switchTo(int h, const CharacterFramer& framer) {
    // What the old framing decided since its last good pair is replaced by
    // the new framing's decisions. Text after idle that the gate still holds
    // is all replaced: phasing fits both repeat orders, so the framing taken
    // during phasing is often corrected only by the header that follows.
    const bool replaceHeld = gate_.holding();
    if (replaceHeld) {
        header_.clear();
        placesRead_ = 0;
    } else {
        settleHeader();
    }
    cases_.flush();
    drain();
    current_ = h;
    gate_.resume();
    if (replaceHeld) {
        replaySincePhasing(framer, h);
    } else {
        lastHandled_ = std::min(lastHandled_, lastGood_);
        catchUp(framer, h);
    }
}

bool PairsToText::resumeAfterBreak(int h, const CharacterFramer& framer) {
    // The old framing's first pair whose copies contradict each other lies
    // just after the break, or after silence put in there. Before it, pairs
    // whose first copy is silent were read from a repeat already off; the
    // pair before those read the signal, from its own first copy if its
    // repeat is silent. Without such a pair close by, the old framing read
    // no signal just before: it is not the signal followed that broke.
    framer.recent(current_, kBreakPairs, recent_);
    const auto broken = std::find_if(recent_.begin(), recent_.end(), [](const CharacterFramer::Pair& p) {
        return p.decision.evidence < kContradicting;
    });
    auto read = std::make_reverse_iterator(broken);
    while (read != recent_.rend() && silent(read->dx)) ++read;
    if (read == recent_.rend() || !(read->decision.copiesAgree || silent(read->rx))) return false;
    const long long lastRead = read->serial;
    settleHeader();
    cases_.flush();
    drain();
    current_ = h;
    gate_.resume();
    lastHandled_ = std::min(lastHandled_, lastRead);
    // Pairs whose first copy began by a slot after the last pair read have
    // it from before the break, read bits off: their repeat alone reads them.
    framer.recent(h, CharacterFramer::kWindow, recent_);
    for (CharacterFramer::Pair& p : recent_) {
        if (p.serial <= lastHandled_) continue;
        if (p.serial - CharacterFramer::kRepeatDelayBits - 6 <= lastRead + 7) {
            // A first copy received as silence was read before the gap,
            // with this repeat silent.
            if (silent(p.rx) || silent(p.dx)) continue;
            p.decision = DiversityCombiner::combine(SlotLlr{}, p.rx);
        }
        print(p);
    }
    return true;
}

void PairsToText::print(CharacterFramer::Pair pair) {
    if (stage_ == Stage::header && placesRead_ + header_.size() < kStartPairs && !pair.decision.phasing)
        pair.decision = DiversityCombiner::combine(pair.dx, pair.rx, TextStatistics::instance().logStartPrior());
    const PairDecision& d = pair.decision;
    lastHandled_ = pair.serial;
    const bool good = decided(d);
    if (good) lastGood_ = pair.serial;
    if (d.phasing) monitor_.phasing(now_);
    monitor_.character(good);
    // Idle twice in a row, or phasing, ends what may be a header line; one
    // idle word may be a header word taken for idle.
    const bool idleRun = good && idle(d) && lastWasIdle_;
    lastWasIdle_ = good && idle(d);
    if (stage_ == Stage::header && !d.phasing && !idleRun) {
        // The pairs after phasing wait until they can be read as a header line.
        header_.push_back(pair);
        // A line read whole before the pairs allowed for strays are in
        // needs no more waiting.
        const bool lineRead = placesRead_ + header_.size() >= HeaderLine::kWords - 1 &&
                              HeaderLine::decide(header_, known_, true, placesRead_);
        if (lineRead || placesRead_ + header_.size() >= HeaderLine::kPairs) {
            settleHeader(lineRead);
            stage_ = Stage::text;
        } else {
            printSureStart();
        }
        return;
    }
    // A few pairs between phasing pairs are phasing read wrongly.
    if (d.phasing && placesRead_ == 0 && header_.size() <= HeaderLine::kStray) header_.clear();
    settleHeader();
    stage_ = d.phasing ? Stage::header : Stage::text;
    cases_.push(pair, good);
    drain();
}

void PairsToText::settleHeader(bool lineRead) {
    const std::size_t placesRead = std::exchange(placesRead_, 0);
    if (header_.empty()) return;
    if (!lineRead && !HeaderLine::decide(header_, known_, false, placesRead)) {
        // No header line after all: the first pairs are decided again as
        // plain text, or the start code's prior would turn "GALE" into "GAZE".
        for (std::size_t i = 0; i + placesRead < kStartPairs && i < header_.size(); ++i)
            if (!header_[i].decision.phasing) header_[i].decision = DiversityCombiner::combine(header_[i].dx, header_[i].rx);
        // A line whose start is printed keeps its places up to where idle
        // broke it off: a serial number place prints a figure or "*", never
        // the figures-case reading of some other word.
        if (placesRead > 0) {
            std::size_t count = 0;
            while (count < header_.size() && !(decided(header_[count].decision) && idle(header_[count].decision))) ++count;
            HeaderLine::readPlaces(header_, known_, placesRead, count);
        }
    }
    markLineStart(placesRead);
    for (std::size_t i = 0; i < header_.size(); ++i) {
        cases_.push(header_[i], decided(header_[i].decision), known_[i]);
        drain();
    }
    header_.clear();
}

void PairsToText::printSureStart() {
    std::size_t places = placesRead_;
    const std::size_t sure = HeaderLine::sureStart(header_, known_, placesRead_, places);
    if (sure == 0) return;
    markLineStart(placesRead_);
    for (std::size_t i = 0; i < sure; ++i) cases_.push(header_[i], true, known_[i]);
    drain();
    header_.erase(header_.begin(), header_.begin() + static_cast<std::ptrdiff_t>(sure));
    placesRead_ = places;
}

void PairsToText::markLineStart(std::size_t placesBefore) {
    if (placesBefore > 0) return;
    const auto z = std::find(known_.begin(), known_.end(), KnownCase::letters);
    if (z != known_.end()) lineStart_ = header_[static_cast<std::size_t>(z - known_.begin())].serial;
}

// Hands the pairs whose case is settled to the gate.
void PairsToText::drain() {
    cases_.take(settled_);
    for (const CasedPair& c : settled_) {
        const PairDecision& e = c.pair.decision;
        if (c.pair.serial == lineStart_) gate_.headerLine();
        const TextGate::Proof proof{e.evidence, e.copiesAgree, !e.phasing && ccir476::isShiftedAlpha(e.code),
                                    silent(c.pair.dx) && !silent(c.pair.rx)};
        if (!c.good && c.caseKnown)
            gate_.good("*", false, proof);  // a place of a header line in doubt, whatever lies beside it
        else if (!c.good)
            gate_.bad(proof);
        else if (e.phasing)
            gate_.phasing(proof);
        else
            gate_.good(c.figures ? ccir476::figureText(e.code) : ccir476::letterText(e.code), idle(e), proof);
        if (gate_.quiet()) {
            // The signal is gone: what waits in the case tracker is judged
            // again once the framing proves itself.
            cases_.reset();
            lastHandled_ = c.pair.serial;
            return;
        }
    }
}

// Prints the pairs of framing h not yet handled that proved it, from the
// first two whose copies agree (earlier ones predate the timing).
void PairsToText::catchUp(const CharacterFramer& framer, int h) {
    framer.recent(h, CharacterFramer::kWindow, recent_);
    std::erase_if(recent_, [&](const CharacterFramer::Pair& p) { return p.serial <= lastHandled_; });
    std::size_t first = 0;
    while (first + 1 < recent_.size() && !(recent_[first].decision.copiesAgree && recent_[first + 1].decision.copiesAgree))
        ++first;
    for (std::size_t i = first; i < recent_.size(); ++i) print(recent_[i]);
}

// Prints all pairs of framing h remembered since phasing ended, read as
// the header line that follows phasing, after the last two phasing pairs
// (a new transmission). Without phasing in memory, only the pairs that
// proved the framing, from the first whose copies agree: earlier ones may
// have printed already, and those before it are noise that the framing's
// proof does not cover.
void PairsToText::replaySincePhasing(const CharacterFramer& framer, int h) {
    framer.recent(h, CharacterFramer::kKept, recent_);
    std::size_t first = afterPhasing(recent_);
    if (first == 0)
        first = firstAgreeing(recent_, recent_.size() - std::min<std::size_t>(recent_.size(), CharacterFramer::kWindow));
    else
        first -= 2;
    stage_ = Stage::header;
    lastWasIdle_ = false;
    for (std::size_t i = first; i < recent_.size(); ++i) print(recent_[i]);
}

// A first lock that comes late, on a weak signal, prints the message from
// the phasing still remembered; otherwise from the proof.
void PairsToText::catchUpAtLock(const CharacterFramer& framer, int h) {
    framer.recent(h, CharacterFramer::kKept, recent_);
    if (afterPhasing(recent_) == 0)
        catchUp(framer, h);
    else
        replaySincePhasing(framer, h);
}

}  // namespace sitorb
