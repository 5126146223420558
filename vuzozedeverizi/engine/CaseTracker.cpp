#include "CaseTracker.h"

#include "Ccir476.h"
#include "DiversityCombiner.h"
#include "TextStatistics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sitorb {

namespace {

constexpr int kLetters = 0, kFigures = 1;
constexpr double kNever = 1e-6;        // a sure character hiding a shift
constexpr double kLostShift = 2.0 / 35.0;  // an undecided character being a shift
// Likelihood of a shift into the case already in force (letters shifts
// are repeated more often, e.g. at the start of a line).
constexpr double kRepeatedFigures = 0.05, kRepeatedLetters = 0.3;
constexpr double kImpossible = -1e9;  // log-score of a case ruled out
const double kSureCase = std::log(1000.0);  // log-odds at which the case is settled

}  // namespace

// Probability that the pair was a shift out of letters (a figures shift),
// resp. out of figures, given its copies and how often words occur.
std::array<double, 2> CaseTracker::shiftChances(const CharacterFramer::Pair& pair) const {
    static const std::size_t figures = ccir476::indexOf(ccir476::kFigures),
                             letters = ccir476::indexOf(ccir476::kLetters), space = ccir476::indexOf(ccir476::kSpace);
    PairScores m = DiversityCombiner::logLikelihoods(pair.dx, pair.rx);
    const PairScores& prior = TextStatistics::instance().logPairPrior();
    for (std::size_t i = 0; i < m.size(); ++i) m[i] += prior[i];
    const double all = DiversityCombiner::logSumExp(m);
    const auto chance = [&](std::size_t i) { return std::exp(m[i] - all); };
    return {chance(figures), chance(letters) + (unshiftOnSpace_ ? chance(space) : 0.0)};
}

void CaseTracker::reset() {
    steps_.clear();
    started_ = false;
}

void CaseTracker::push(const CharacterFramer::Pair& pair, bool good, KnownCase known) {
    if (!started_) {
        score_ = {std::log(0.9), std::log(0.1)};
        started_ = true;
    }
    const PairDecision& d = pair.decision;
    const double q = std::clamp<double>(d.confidence, 1e-9, 1.0 - 1e-9);
    // stay[c]: probability that case c holds on after this character.
    std::array<double, 2> stay{1.0 - kNever, 1.0 - kNever};
    std::array<double, 2> emit{0.0, 0.0};
    if (!good) {
        stay = {1.0 - kLostShift, 1.0 - kLostShift};
    } else if (d.phasing) {
        // no text, no shift
    } else if (d.code == ccir476::kFigures) {
        stay = {1.0 - q, 1.0 - (1.0 - q) / 35.0};
    } else if (d.code == ccir476::kLetters || (d.code == ccir476::kSpace && unshiftOnSpace_)) {
        stay = {1.0 - (1.0 - q) / 35.0, 1.0 - q};
    } else {
        const TextStatistics& text = TextStatistics::instance();
        // A shift may hide behind the word chosen: as likely as the copies
        // make it, not merely as unsure as the choice is.
        const std::array<double, 2> shift = shiftChances(pair);
        stay = {1.0 - shift[kLetters] - kNever, 1.0 - shift[kFigures] - kNever};
        if (text.hasCases(d.code)) emit = {text.logLetters(d.code), text.logFigures(d.code)};
    }

    // Transmitters rarely repeat a shift: one received in its own case
    // suggests that the opposite shift before it was lost.
    std::array<double, 2> repeated{1.0, 1.0};
    if (good && d.code == ccir476::kFigures) repeated[kFigures] = kRepeatedFigures;
    if (good && d.code == ccir476::kLetters) repeated[kLetters] = kRepeatedLetters;

    Step step;
    step.cased = {pair, good, false, known != KnownCase::none};
    std::array<double, 2> next{};
    for (int c = 0; c < 2; ++c) {
        const double keep = score_[c] + std::log(stay[c] * repeated[c]);
        const double change = score_[1 - c] + std::log(1.0 - stay[1 - c]);
        step.from[c] = keep >= change ? c : 1 - c;
        next[c] = std::max(keep, change) + emit[c];
    }
    if (known == KnownCase::letters) next[kFigures] = kImpossible;
    if (known == KnownCase::figures) next[kLetters] = kImpossible;
    const double top = std::max(next[0], next[1]);
    score_ = {next[0] - top, next[1] - top};
    steps_.push_back(step);

    // Idle and phasing end a stretch of text: nothing to wait for.
    const bool idle = d.phasing || d.code == ccir476::kAlpha || d.code == ccir476::kBeta;
    if (good && idle) {
        settle(steps_.size());
        return;
    }
    // Where the best histories ending in either case meet, the case of all
    // earlier characters is decided whatever follows. When one case is far
    // the likelier now, its history is taken at once: every character can
    // hide a shift, so the other history rarely meets it soon.
    std::size_t merged = steps_.size();
    if (std::abs(score_[kLetters] - score_[kFigures]) < kSureCase) {
        trace(kLetters, lettersPath_);
        trace(kFigures, figuresPath_);
        while (merged > 0 && lettersPath_[merged - 1] != figuresPath_[merged - 1]) --merged;
    }
    settle(std::max(merged, steps_.size() > kLag ? steps_.size() - kLag : 0));
}

void CaseTracker::trace(int last, std::vector<int>& cases) const {
    cases.resize(steps_.size());
    for (std::size_t i = steps_.size(); i-- > 0;) {
        cases[i] = last;
        last = steps_[i].from[last];
    }
}

void CaseTracker::settle(std::size_t count) {
    trace(score_[kFigures] > score_[kLetters] ? kFigures : kLetters, bestPath_);
    const TextStatistics& text = TextStatistics::instance();
    for (std::size_t i = 0; i < count; ++i) {
        CasedPair& cased = steps_.front().cased;
        cased.figures = bestPath_[i] == kFigures;
        PairDecision& d = cased.pair.decision;
        if (cased.good && !cased.caseKnown && !d.phasing && text.hasCases(d.code))
            d.code = DiversityCombiner::combine(cased.pair.dx, cased.pair.rx, text.logCasedPrior(cased.figures)).code;
        settled_.push_back(cased);
        steps_.pop_front();
    }
}

void CaseTracker::take(std::vector<CasedPair>& out) {
    out.clear();
    std::swap(out, settled_);
}

}  // namespace sitorb
