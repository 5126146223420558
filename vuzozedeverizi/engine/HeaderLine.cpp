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
constexpr float kSureChoice = 0.9f;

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

}  // namespace

bool HeaderLine::decide(std::vector<CharacterFramer::Pair>& pairs, std::vector<KnownCase>& cases, bool whole) {
    const std::size_t n = pairs.size();
    cases.assign(n, KnownCase::none);
    if (n < kWords - 1) return false;
    const auto& prior = TextStatistics::instance().logPairPrior();
    std::vector<PairScores> like(n);
    std::vector<double> free(n);  // each pair as free text
    for (std::size_t t = 0; t < n; ++t) {
        like[t] = DiversityCombiner::logLikelihoods(pairs[t].dx, pairs[t].rx);
        PairScores m = like[t];
        for (std::size_t i = 0; i < m.size(); ++i) m[i] += prior[i];
        free[t] = DiversityCombiner::logSumExp(m);
    }
    const auto& line = places();
    // The best choice at a place for pair t and its log-likelihood, each
    // word of a place equally likely.
    const auto fit = [&](std::size_t t, const Place& p, std::size_t* chosen) {
        double best = kNone;
        for (std::size_t i : p.choices)
            if (like[t][i] > best) best = like[t][i], *chosen = i;
        return best - std::log(static_cast<double>(p.choices.size()));
    };

    // score[t][k]: best log-likelihood of pairs before t having filled the
    // first k places; back[t][k] how that was reached.
    std::vector<std::array<double, kWords + 1>> score(n + 1);
    std::vector<std::array<int, kWords + 1>> back(n + 1);  // -1: place skipped, 0: stray, 1: pair fills place k-1
    for (auto& s : score) s.fill(kNone);
    score[0][0] = 0.0;
    for (std::size_t t = 0; t <= n; ++t) {
        for (std::size_t k = 0; k <= kWords; ++k) {
            if (score[t][k] == kNone) continue;
            if (k < kWords && line[k].optional && score[t][k] > score[t][k + 1])
                score[t][k + 1] = score[t][k], back[t][k + 1] = -1;
            if (t == n) continue;
            if (k == 0 && t < kStray && score[t][0] + free[t] > score[t + 1][0])
                score[t + 1][0] = score[t][0] + free[t], back[t + 1][0] = 0;
            if (k < kWords) {
                std::size_t chosen = 0;
                const double s = score[t][k] + fit(t, line[k], &chosen);
                if (s > score[t + 1][k + 1]) score[t + 1][k + 1] = s, back[t + 1][k + 1] = 1;
            }
        }
    }
    // The line may end before the last pair; what follows it is free text.
    double freeAfter = 0.0, best = kNone;
    std::size_t end = 0;
    for (std::size_t t = n + 1; t-- > 0;) {
        if (score[t][kWords] + freeAfter > best) best = score[t][kWords] + freeAfter, end = t;
        if (t > 0) freeAfter += free[t - 1];
    }
    // freeAfter now holds all pairs as free text.
    if (!(best > freeAfter + kProofMargin) || (whole && end != n)) return false;

    std::size_t t = end, k = kWords;
    while (k > 0 || t > 0) {
        const int how = back[t][k];
        if (how == -1) {
            --k;
        } else if (how == 0) {
            // Only phasing comes between phasing and the line: a stray is
            // phasing read wrongly, not text.
            --t;
            PairDecision& d = pairs[t].decision;
            d.code = ccir476::kPhasingDx;
            d.phasing = true;
            d.confidence = 1.0f;
        } else {
            --t, --k;
            std::size_t chosen = 0;
            fit(t, line[k], &chosen);
            PairScores m{};
            m.fill(kNone);
            for (std::size_t i : line[k].choices) m[i] = like[t][i];
            cases[t] = line[k].known;
            PairDecision& d = pairs[t].decision;
            d.code = ccir476::validCodes()[chosen];
            d.phasing = false;
            d.confidence = static_cast<float>(std::exp(like[t][chosen] - DiversityCombiner::logSumExp(m)));
            if (line[k].choices.size() > 1 && d.confidence < kSureChoice) d.confidence = 0.0f;
        }
    }
    return true;
}

}  // namespace sitorb
