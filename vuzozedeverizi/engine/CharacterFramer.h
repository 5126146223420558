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
    static constexpr int kWindow = 16;  // pairs remembered per hypothesis

    struct Pair {
        int hypothesis;
        long long serial;  // number of the bit that completed it
        PairDecision decision;
    };

    // One bit's log-likelihood ratio; returns the pair it completes.
    std::optional<Pair> push(float llr);

    float evidence(int hypothesis) const;
    int agreements(int hypothesis) const;
    int best() const;
    // The remembered pairs of a hypothesis, oldest first.
    std::vector<Pair> recent(int hypothesis) const;

    // Forgets all evidence; the bits stay.
    void clear();
    void reset();

private:
    static constexpr int kBits = 64;
    struct History {
        std::array<Pair, kWindow> pairs{};
        int count = 0;
        int next = 0;
    };

    std::array<float, kBits> bits_{};
    long long bitCount_ = 0;
    std::array<History, kHypotheses> history_{};
};

}  // namespace sitorb
