/*
 * Builds, once, the log priors the decoder uses to pick among CCIR 476 words. A code whose letter
 * text is in the English letter table counts as cased and gets a letter and a figure log
 * frequency. Its pair prior mixes the two, and spaces, line ends, shifts and other codes get fixed
 * shares. Two slots after the valid codes hold the phasing signals. The cased priors keep only
 * cased words, and the start prior puts extra weight on the start code's words.
 */
#include "TextStatistics.h"

#include <cmath>
#include <map>
#include <string>

namespace sitorb {

namespace {

// Percent of letters, resp. figures, in text.
const std::map<std::string, double> kLetters = {
    {"E", 12.7}, {"T", 9.1}, {"A", 8.2}, {"O", 7.5}, {"I", 7.0}, {"N", 6.7},  {"S", 6.3},
    {"H", 6.1},  {"R", 6.0}, {"D", 4.3}, {"L", 4.0}, {"C", 2.8}, {"U", 2.8},  {"M", 2.4},
    {"W", 2.4},  {"F", 2.2}, {"G", 2.0}, {"Y", 2.0}, {"P", 1.9}, {"B", 1.5},  {"V", 1.0},
    {"K", 0.8},  {"J", 0.15}, {"X", 0.15}, {"Q", 0.1}, {"Z", 0.07}};
const std::map<std::string, double> kFigures = {
    {"0", 8},   {"1", 8},   {"2", 8},   {"3", 8},   {"4", 8},   {"5", 8},   {"6", 8},   {"7", 8},
    {"8", 8},   {"9", 8},   {"-", 5},   {".", 5},   {",", 3},   {"/", 3},   {":", 1},   {"(", 0.5},
    {")", 0.5}, {"?", 0.3}, {"'", 0.3}, {"+", 0.3}, {"=", 0.3}, {"!", 0.1}, {"&", 0.1}, {"\xC2\xA3", 0.1}};
// Share, in percent, given to a cased word whose figure text is not in the figure table.
constexpr double kBellOrEnquiry = 0.05;  // the figures of J and D
// Log score that keeps a choice out without being minus infinity.
constexpr double kRuledOut = -1e9;

// Shares of a message's words.
constexpr double kSpaceShare = 0.15, kLineShare = 0.02, kShiftShare = 0.03, kIdleShare = 0.005;
constexpr double kPhasingShare = 0.01;
constexpr double kFiguresShare = 0.2;  // of the printing words, those sent in figures

// Shares of the first words after phasing: the start code's letters, the
// letters shift before it and the space after it; the rest as in text.
constexpr double kStartZ = 0.3, kStartC = 0.3, kStartShift = 0.1, kStartSpace = 0.05;

}  // namespace

const TextStatistics& TextStatistics::instance() {
    // A function-local static is built on the first call, and C++ makes that start-up thread-safe.
    static const TextStatistics s;
    return s;
}

TextStatistics::TextStatistics() {
    // 1 - 0.15 - 2*0.02 - 2*0.03 = 0.75 of the words print.
    const double printing = 1.0 - kSpaceShare - 2 * kLineShare - 2 * kShiftShare;
    const auto& codes = ccir476::validCodes();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto c = codes[i];
        double share = kIdleShare;
        const auto l = kLetters.find(ccir476::letterText(c));
        if (l != kLetters.end()) {
            const auto f = kFigures.find(ccir476::figureText(c));
            const double figure = (f == kFigures.end() ? kBellOrEnquiry : f->second) / 100.0;
            hasCases_[c] = true;
            letters_[c] = std::log(l->second / 100.0);
            figures_[c] = std::log(figure);
            // For example, a letter at 12.7% with its figure at 8% gives 0.75 * (0.8*0.127 +
            // 0.2*0.08) = 0.0882.
            share = printing * ((1.0 - kFiguresShare) * l->second / 100.0 + kFiguresShare * figure);
        } else if (c == ccir476::kSpace) {
            share = kSpaceShare;
        } else if (c == ccir476::kLineFeed || c == ccir476::kCarriageReturn) {
            share = kLineShare;
        } else if (c == ccir476::kLetters || c == ccir476::kFigures) {
            share = kShiftShare;
        }
        pairPrior_[i] = std::log(share);
    }
    // The two phasing slots split 0.01 evenly, 0.005 each.
    pairPrior_[ccir476::kValidCount] = pairPrior_[ccir476::kValidCount + 1] = std::log(kPhasingShare / 2);
    // Every choice starts out ruled out, and only the cased words are opened below.
    for (auto& prior : casedPrior_) prior.fill(kRuledOut);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (!hasCases_[codes[i]]) continue;
        casedPrior_[0][i] = letters_[codes[i]];
        casedPrior_[1][i] = figures_[codes[i]];
    }

    // 1 - 0.3 - 0.3 - 0.1 - 0.05 leaves 0.25 for the ordinary text shares.
    const double rest = 1.0 - kStartZ - kStartC - kStartShift - kStartSpace;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        double share = rest * std::exp(pairPrior_[i]);
        const std::string letter = ccir476::letterText(codes[i]);
        if (letter == "Z") share += kStartZ;
        if (letter == "C") share += kStartC;
        if (codes[i] == ccir476::kLetters) share += kStartShift;
        if (codes[i] == ccir476::kSpace) share += kStartSpace;
        startPrior_[i] = std::log(share);
    }
    // The phasing slots are copied without the 0.25 scaling.
    startPrior_[ccir476::kValidCount] = pairPrior_[ccir476::kValidCount];
    startPrior_[ccir476::kValidCount + 1] = pairPrior_[ccir476::kValidCount + 1];
}

}  // namespace sitorb
