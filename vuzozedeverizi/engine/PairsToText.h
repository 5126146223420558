#pragma once

#include "CaseTracker.h"
#include "CharacterFramer.h"
#include "EngineTypes.h"
#include "LockMonitor.h"
#include "TextGate.h"

#include <string>
#include <vector>

namespace sitorb {

// The rules from character pairs to printed text: which framing to follow,
// when to lock and drop the lock, reading the line after phasing as a
// header, the letters/figures case and what the text gate lets through.
// The framer offers the pairs of every framing; this unit decides which of
// them become text.
class PairsToText {
public:
    enum class Stage {
        searching,  // no framing taken: pairs wait until one proves itself
        header,     // the pairs after phasing are read as a header line: held until
                    // it is read, but for a start that is clear at once
        text,       // pairs print as they come
    };

    void configure(bool unshiftOnSpace, double relockWaitSeconds, int relockMaxNoise);
    // A pair the framer just completed, at audio time `now`.
    void push(CharacterFramer::Pair pair, const CharacterFramer& framer, double now);
    // Advances the lock clock; true when the lock was just dropped, and the
    // framer's evidence then belongs to the lost signal.
    bool tick(double now);
    std::string take() { return gate_.take(); }
    Stage stage() const { return stage_; }
    LockStatus status() const { return monitor_.status(); }
    void reset();

private:
    void lock(int hypothesis, const CharacterFramer& framer);
    void switchTo(int hypothesis, const CharacterFramer& framer);
    // The stream broke (samples lost or silence put in) and moved the
    // framing: follows the new one from the break. False when the old
    // framing shows no break.
    bool resumeAfterBreak(int hypothesis, const CharacterFramer& framer);
    void print(CharacterFramer::Pair pair);
    // Prints the held pairs after phasing, read as a header line where they
    // fit one (lineRead: that reading is done already).
    void settleHeader(bool lineRead = false);
    // Prints the start of the header line that needs no more pairs to be read.
    void printSureStart();
    // Notes where a header line read from its first place begins, for the gate.
    void markLineStart(std::size_t placesBefore);
    void drain();
    void catchUp(const CharacterFramer& framer, int hypothesis);
    void catchUpAtLock(const CharacterFramer& framer, int hypothesis);
    void replaySincePhasing(const CharacterFramer& framer, int hypothesis);

    CaseTracker cases_;
    TextGate gate_;
    LockMonitor monitor_;
    Stage stage_ = Stage::searching;
    double now_ = 0.0;             // audio time of the pair in hand
    int current_ = -1;             // the framing followed while locked
    long long lastHandled_ = -1;   // serial of the last pair printed or judged
    long long lastGood_ = -1;      // serial of the last pair decided with confidence
    bool lastWasIdle_ = false;     // the last pair printed was decided idle
    std::vector<CharacterFramer::Pair> header_;  // the pairs after phasing, held
    std::size_t placesRead_ = 0;                 // places of the header line printed before header_
    long long lineStart_ = -1;                   // serial of the first "Z" of the last header line read
    std::vector<CharacterFramer::Pair> recent_;  // the framer's pairs, reused
    std::vector<KnownCase> known_;               // the header line's cases, reused
    std::vector<CasedPair> settled_;             // the case tracker's output, reused
};

}  // namespace sitorb
