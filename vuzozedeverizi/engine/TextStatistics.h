#pragma once

#include "Ccir476.h"
#include "PairScores.h"

#include <array>
#include <cstdint>

namespace sitorb {

// How often words occur in warning texts: letters as in English, figures
// mostly digits. The decoder leans on these only where the signal leaves
// a choice open.
class TextStatistics {
public:
    static const TextStatistics& instance();

    // Whether a word prints differently in letters and figures case.
    bool hasCases(std::uint8_t code) const { return hasCases_[code]; }
    // Log frequency of the word's text among letters, resp. figures.
    double logLetters(std::uint8_t code) const { return letters_[code]; }
    double logFigures(std::uint8_t code) const { return figures_[code]; }
    // Log prior of each choice of a character pair.
    const PairScores& logPairPrior() const { return pairPrior_; }
    // The same for the first characters after phasing or idle, where a
    // message begins with its start code "ZCZC".
    const PairScores& logStartPrior() const { return startPrior_; }
    // Log prior of the words that print differently in either case, once
    // the case is known (figures: true); the other choices are ruled out.
    const PairScores& logCasedPrior(bool figures) const { return casedPrior_[figures ? 1 : 0]; }

private:
    TextStatistics();

    std::array<bool, 128> hasCases_{};
    std::array<double, 128> letters_{}, figures_{};
    PairScores pairPrior_{}, startPrior_{};
    std::array<PairScores, 2> casedPrior_{};
};

}  // namespace sitorb
