#pragma once

#include "CaseTracker.h"
#include "CharacterFramer.h"

#include <vector>

namespace sitorb {

// Decides the characters that follow phasing as a whole. A message begins
// with its header line, "ZCZC B1B2B3B4" and a line end: in words, an
// optional letters shift, Z C Z C, a space, two letters, a figures shift,
// two figures, CR and LF. When the pairs fit that line (after at most a few
// stray pairs) clearly better than they fit as free text, the line's words
// replace the pairs' own decisions: a weak character of the line is then
// only a choice among the words its place allows, and one left in doubt
// among them is undecided (confidence 0). Stray pairs before the line are
// phasing read wrongly and become phasing.
class HeaderLine {
public:
    static constexpr std::size_t kStray = 3;  // pairs allowed before the line
    static constexpr std::size_t kWords = 13;  // words of the line, the shift before it included
    static constexpr std::size_t kPairs = kStray + kWords;

    // Re-decides pairs (in order, the first after phasing or idle, or the
    // first after the `placesRead` places of the line already printed);
    // true when they held a header line. `cases` gets the case of each pair:
    // letters for "ZCZC" and the two letters, figures for the two figures,
    // none for the rest, whose case the text decides.
    // With `whole`, nothing is decided unless the line ends at the last pair.
    static bool decide(std::vector<CharacterFramer::Pair>& pairs, std::vector<KnownCase>& cases, bool whole = false,
                       std::size_t placesRead = 0);

    // Re-decides the first `count` pairs after the `placesRead` places of a
    // line already printed, where the rest of the line could not be read, as
    // the places they stand in: each in a place that allows a choice (a
    // letter of the station or subject, a figure of the serial number)
    // becomes a word of that place, undecided where it leaves the pair in
    // doubt, and prints in the place's case. The other pairs keep their
    // decisions and `cases` none.
    static void readPlaces(std::vector<CharacterFramer::Pair>& pairs, std::vector<KnownCase>& cases,
                           std::size_t placesRead, std::size_t count);

    // The start of a line not yet complete that needs no more pairs to be
    // read: leading pairs that, clearly read as the line so far, are each
    // a word of the line that both copies give alone. Re-decides them and
    // returns their number; `places` gets the places of the line they fill
    // (with those already read).
    static std::size_t sureStart(std::vector<CharacterFramer::Pair>& pairs, std::vector<KnownCase>& cases,
                                 std::size_t placesRead, std::size_t& places);
};

}  // namespace sitorb
