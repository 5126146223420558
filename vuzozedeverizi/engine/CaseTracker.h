#pragma once

#include "CharacterFramer.h"

#include <array>
#include <deque>
#include <vector>

namespace sitorb {

// A case known from outside the text, as in a header line.
enum class KnownCase { none, letters, figures };

struct CasedPair {
    CharacterFramer::Pair pair;
    bool good = false;       // confident enough to print
    bool figures = false;    // the case to print it in
    bool caseKnown = false;  // its word and case came from outside the text
};

// Follows the letters/figures case of the text. A strict printer obeys
// each shift as received, and one lost or false shift then garbles all the
// text up to the next one. Here the case is a hidden state decided over
// the next ten characters (Viterbi): shifts count as sure as their
// decisions are, undecided characters may have been shifts, and letter
// and figure frequencies of warning texts tell which case reads as text.
// A character is settled as soon as every likely history agrees on it or
// one case is a thousand times likelier than the other, and at the latest
// ten characters later. A settled character that prints
// in either case is then chosen again among the words of its case alone:
// in figures a digit is far likelier than the word of a common letter.
class CaseTracker {
public:
    static constexpr std::size_t kLag = 10;

    void setUnshiftOnSpace(bool on) { unshiftOnSpace_ = on; }
    // A known case holds after this character whatever the shifts say.
    void push(const CharacterFramer::Pair& pair, bool good, KnownCase known = KnownCase::none);
    // Pairs whose case is settled, oldest first, into `out` (whose storage
    // is reused).
    void take(std::vector<CasedPair>& out);
    // Settles every pending pair now.
    void flush() { settle(steps_.size()); }
    // Back to letters with nothing pending.
    void reset();

private:
    struct Step {
        CasedPair cased;
        std::array<int, 2> from{};  // best previous case for each case
    };

    std::array<double, 2> shiftChances(const CharacterFramer::Pair& pair) const;
    // The case after each pending character on the best history ending in `last`.
    void trace(int last, std::vector<int>& cases) const;
    void settle(std::size_t count);

    std::deque<Step> steps_;
    std::array<double, 2> score_{};
    std::vector<CasedPair> settled_;
    std::vector<int> lettersPath_, figuresPath_, bestPath_;  // reused by trace()
    bool unshiftOnSpace_ = false;
    bool started_ = false;
};

}  // namespace sitorb
