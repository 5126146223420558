#include "HeaderLine.h"

#include "Ccir476.h"
#include "DiversityCombiner.h"
#include "TextStatistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace sitorb {

namespace {

constexpr double kNone = -std::numeric_limits<double>::infinity();
// How much better (nats) the line must fit the pairs than free text does:
// pairs that fit a header hardly better than text, as pairs read on a wrong
// framing do, would name a station and a message that nobody sent.
constexpr double kProofMargin = 15.0;
// A station, subject or serial character that the line leaves more in
// doubt than this prints undecided rather than as a guess.
constexpr float kSureChoice = 0.99f;

// A line whose start has been read needs no proof again.
double proofMargin(std::size_t placesRead) { return placesRead > 0 ? 0.0 : kProofMargin; }

struct Place {
    std::vector<std::size_t> choices;  // indices into ccir476::validCodes()
    bool optional = false;
    KnownCase known = KnownCase::none;  // the case its text prints in
};

std::size_t letter(char c) {
    const auto& codes = ccir476::validCodes();
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (ccir476::letterText(codes[i]) == std::string(1, c)) return i;
    return codes.size();
}

const std::array<Place, HeaderLine::kWords>& places() {
    static const auto line = [] {
        const auto& codes = ccir476::validCodes();
        Place letters, figures;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const std::string l = ccir476::letterText(codes[i]), f = ccir476::figureText(codes[i]);
            if (l.size() == 1 && l[0] >= 'A' && l[0] <= 'Z') letters.choices.push_back(i);
            if (f.size() == 1 && f[0] >= '0' && f[0] <= '9') figures.choices.push_back(i);
        }
        letters.known = KnownCase::letters;
        figures.known = KnownCase::figures;
        const auto one = [](std::size_t i) { return Place{{i}, false, KnownCase::none}; };
        const auto inLetters = [](std::size_t i) { return Place{{i}, false, KnownCase::letters}; };
        return std::array<Place, HeaderLine::kWords>{
            Place{{ccir476::indexOf(ccir476::kLetters)}, true, KnownCase::none},
            inLetters(letter('Z')), inLetters(letter('C')), inLetters(letter('Z')), inLetters(letter('C')),
            one(ccir476::indexOf(ccir476::kSpace)), letters, letters, one(ccir476::indexOf(ccir476::kFigures)),
            figures, figures, one(ccir476::indexOf(ccir476::kCarriageReturn)),
            one(ccir476::indexOf(ccir476::kLineFeed))};
    }();
    return line;
}

// Re-decides a pair as a word of place p, from the log-likelihoods of its
// words: the likeliest there, as sure as the place's words leave it, and
// undecided where a place that allows a choice leaves it in doubt.
void decideAs(const PairScores& like, const Place& p, PairDecision& d) {
    std::size_t chosen = p.choices.front();
    PairScores m{};
    m.fill(kNone);
    for (std::size_t i : p.choices) {
        m[i] = like[i];
        if (like[i] > like[chosen]) chosen = i;
    }
    d.code = ccir476::validCodes()[chosen];
    d.phasing = false;
    d.confidence = static_cast<float>(std::exp(like[chosen] - DiversityCombiner::logSumExp(m)));
    if (p.choices.size() > 1 && d.confidence < kSureChoice) d.confidence = 0.0f;
}

// The readings of pairs as the line from place `first` on, found by
// dynamic programming: stray pairs are allowed only before the line starts.
class Reading {
public:
    Reading(const std::vector<CharacterFramer::Pair>& pairs, std::size_t first)
        : n_(pairs.size()), like_(n_), free_(n_), score_(n_ + 1), back_(n_ + 1) {
        const auto& prior = TextStatistics::instance().logPairPrior();
        for (std::size_t t = 0; t < n_; ++t) {
            like_[t] = DiversityCombiner::logLikelihoods(pairs[t].dx, pairs[t].rx);
            PairScores m = like_[t];
            for (std::size_t i = 0; i < m.size(); ++i) m[i] += prior[i];
            free_[t] = DiversityCombiner::logSumExp(m);
        }
        const auto& line = places();
        for (auto& s : score_) s.fill(kNone);
        score_[0][first] = 0.0;
        for (std::size_t t = 0; t <= n_; ++t) {
            for (std::size_t k = first; k <= HeaderLine::kWords; ++k) {
                if (score_[t][k] == kNone) continue;
                if (k < HeaderLine::kWords && line[k].optional && score_[t][k] > score_[t][k + 1])
                    score_[t][k + 1] = score_[t][k], back_[t][k + 1] = kSkipped;
                if (t == n_) continue;
                if (k == 0 && t < HeaderLine::kStray && score_[t][0] + free_[t] > score_[t + 1][0])
                    score_[t + 1][0] = score_[t][0] + free_[t], back_[t + 1][0] = kStrayPair;
                if (k < HeaderLine::kWords) {
                    const double s = score_[t][k] + fit(t, line[k]);
                    if (s > score_[t + 1][k + 1]) score_[t + 1][k + 1] = s, back_[t + 1][k + 1] = kFilled;
                }
            }
        }
    }

    // Best log-likelihood of the pairs before t having filled the places
    // before k.
    double score(std::size_t t, std::size_t k) const { return score_[t][k]; }
    // Log-likelihood of pairs from..to-1 as free text.
    double freeText(std::size_t from, std::size_t to) const {
        double sum = 0.0;
        for (std::size_t t = from; t < to; ++t) sum += free_[t];
        return sum;
    }

    // Re-decides the pairs before t as the reading that filled the places
    // before k; place[i] is the place of pair i (kNoPlace for a stray).
    void apply(std::size_t t, std::size_t k, std::vector<CharacterFramer::Pair>& pairs,
               std::vector<KnownCase>& cases, std::vector<std::size_t>& place) const {
        const auto& line = places();
        place.assign(pairs.size(), kNoPlace);
        while (t > 0) {
            const int how = back_[t][k];
            if (how == kSkipped) {
                --k;
            } else if (how == kStrayPair) {
                // Only phasing comes between phasing and the line: a stray is
                // phasing read wrongly, not text.
                --t;
                PairDecision& d = pairs[t].decision;
                d.code = ccir476::kPhasingDx;
                d.phasing = true;
                d.confidence = 1.0f;
            } else {
                --t, --k;
                cases[t] = line[k].known;
                place[t] = k;
                decideAs(like_[t], line[k], pairs[t].decision);
            }
        }
    }

    static constexpr std::size_t kNoPlace = HeaderLine::kWords;

private:
    static constexpr int kSkipped = -1, kStrayPair = 0, kFilled = 1;

    // The log-likelihood of pair t's best choice at a place, each word of a
    // place equally likely.
    double fit(std::size_t t, const Place& p) const {
        double best = kNone;
        for (std::size_t i : p.choices) best = std::max(best, like_[t][i]);
        return best - std::log(static_cast<double>(p.choices.size()));
    }

    std::size_t n_;
    std::vector<PairScores> like_;
    std::vector<double> free_;  // each pair as free text
    std::vector<std::array<double, HeaderLine::kWords + 1>> score_;
    std::vector<std::array<int, HeaderLine::kWords + 1>> back_;  // how score_ was reached
};

}  // namespace

bool HeaderLine::decide(std::vector<CharacterFramer::Pair>& pairs, std::vector<KnownCase>& cases, bool whole,
                        std::size_t placesRead) {
    const std::size_t n = pairs.size();
    cases.assign(n, KnownCase::none);
    if (n + placesRead < kWords - 1) return false;
    const Reading reading(pairs, placesRead);
    // The line may end before the last pair; what follows it is free text.
    double best = kNone;
    std::size_t end = 0;
    for (std::size_t t = n + 1; t-- > 0;)
        if (const double s = reading.score(t, kWords) + reading.freeText(t, n); s > best) best = s, end = t;
    if (!(best > reading.freeText(0, n) + proofMargin(placesRead)) || (whole && end != n)) return false;
    std::vector<std::size_t> place;
    reading.apply(end, kWords, pairs, cases, place);
    return true;
}

void HeaderLine::readPlaces(std::vector<CharacterFramer::Pair>& pairs, std::vector<KnownCase>& cases,
                            std::size_t placesRead, std::size_t count) {
    const auto& line = places();
    cases.resize(pairs.size(), KnownCase::none);
    for (std::size_t i = 0; i < count && i < pairs.size() && placesRead + i < kWords; ++i) {
        const Place& p = line[placesRead + i];
        if (p.choices.size() < 2) continue;
        decideAs(DiversityCombiner::logLikelihoods(pairs[i].dx, pairs[i].rx), p, pairs[i].decision);
        cases[i] = p.known;
    }
}

std::size_t HeaderLine::sureStart(std::vector<CharacterFramer::Pair>& pairs, std::vector<KnownCase>& cases,
                                  std::size_t placesRead, std::size_t& places) {
    const std::size_t n = pairs.size();
    cases.assign(n, KnownCase::none);
    if (n == 0) return 0;
    const Reading reading(pairs, placesRead);
    // The line so far, cut off at the last pair.
    std::size_t reached = placesRead;
    for (std::size_t k = placesRead; k < kWords; ++k)
        if (reading.score(n, k) > reading.score(n, reached)) reached = k;
    if (!(reading.score(n, reached) > reading.freeText(0, n) + proofMargin(placesRead))) return 0;
    std::vector<CharacterFramer::Pair> read = pairs;
    std::vector<KnownCase> readCases(n, KnownCase::none);
    std::vector<std::size_t> place;
    reading.apply(n, reached, read, readCases, place);
    // Sure: a word of the line that both copies give alone, and that the
    // line leaves in no doubt.
    std::size_t sure = 0;
    while (sure < n && place[sure] != Reading::kNoPlace && read[sure].decision.confidence > 0.0f &&
           pairs[sure].decision.copiesAgree && !pairs[sure].decision.phasing &&
           pairs[sure].decision.code == read[sure].decision.code)
        ++sure;
    for (std::size_t i = 0; i < sure; ++i) {
        pairs[i] = read[i];
        cases[i] = readCases[i];
    }
    if (sure > 0) places = place[sure - 1] + 1;
    return sure;
}

}  // namespace sitorb
