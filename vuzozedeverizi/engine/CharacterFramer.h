#pragma once

#include "DiversityCombiner.h"

#include <array>
#include <optional>
#include <vector>

namespace sitorb {

// Cuts the bit stream into characters. Every bit phase (7) and DX/RX order
// (2) is a hypothesis; each completed pair of copies adds to the evidence of
// its hypothesis, so the right framing stands out during phasing or in the
// middle of a message alike.
class CharacterFramer {
public:
    static constexpr int kHypotheses = 14;
    static constexpr int kWindow = 16;  // pairs that make up a hypothesis' evidence
    static constexpr int kKept = 80;    // pairs remembered per hypothesis
    static constexpr int kRepeatDelayBits = 35;  // RX copy: five character slots after DX

    // What marks pairs as a real signal: among the last kWindow, enough
    // evidence in all (nats) and enough whose copies agree.
    static constexpr bool proves(float evidence, int agreements) {
        return evidence >= kProofEvidence && agreements >= kProofAgreements;
    }

    struct Pair {
        int hypothesis;
        long long serial;  // number of the bit that completed it
        PairDecision decision;
        SlotLlr dx, rx;  // the soft bits of both copies
    };

    // One bit's log-likelihood ratio; returns the pair it completes.
    std::optional<Pair> push(float llr);

    float evidence(int hypothesis) const;
    int agreements(int hypothesis) const;
    // The last pairs of a hypothesis prove a signal.
    bool proven(int hypothesis) const { return proves(evidence(hypothesis), agreements(hypothesis)); }
    int best() const;
    // Idle read a few bits off: a pair of hypothesis h read as a shifted
    // idle word where another hypothesis, about as well proven, reads
    // that idle word itself in its newest pair. Returns that hypothesis, or
    // -1. A bit clock that slips during idle turns the framing followed
    // into such a one, and idle would print as a run of one letter.
    int idleFraming(const Pair& pair) const;
    // A break in the stream (samples lost, or silence put in) moves the
    // framing by bits: another framing's newest pairs agree, and fit far
    // better than the followed framing's. Returns that other hypothesis, or -1.
    // Judged on the newest pairs only, as the evidence of the whole window
    // still holds the pairs from before the break.
    int framingAfterBreak(int followed) const;
    // The last `count` (up to kKept) pairs of a hypothesis, oldest first,
    // into `out` (whose storage is reused).
    void recent(int hypothesis, int count, std::vector<Pair>& out) const;

    // Forgets all evidence; the bits stay.
    void clear();
    void reset();

private:
    static constexpr float kProofEvidence = 30.0f;
    static constexpr int kProofAgreements = 6;
    static constexpr int kBits = 64;
    struct History {
        std::array<Pair, kKept> pairs{};
        int count = 0;
        int next = 0;
        // The i-th newest pair, 1 the newest, i up to count.
        const Pair& newest(int i) const { return pairs[(next + kKept - i) % kKept]; }
    };

    std::array<float, kBits> bits_{};
    long long bitCount_ = 0;
    std::array<History, kHypotheses> history_{};
};

}  // namespace sitorb
