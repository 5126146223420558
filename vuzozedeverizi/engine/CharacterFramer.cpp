#include "CharacterFramer.h"

#include "Ccir476.h"

#include <algorithm>

namespace sitorb {

namespace {
// Evidence (nats) by which a framing reading idle may fall short of the
// one followed: during idle every framing fits about as well.
constexpr float kIdleMargin = 15.0f;
// Pairs in a row that the other framing must read as idle.
constexpr int kIdleRun = 3;
// Pairs after a break that show it: the followed framing's fitting worse
// than random bits by kBrokenEvidence in all (nats), another's copies
// agreeing, each fitting a valid pair, and all fitting better by kBreakMargin.
constexpr int kBreakRun = 3;
constexpr float kBrokenEvidence = -20.0f;
constexpr float kBreakMargin = 30.0f;
}

void CharacterFramer::clear() { history_.fill({}); }

void CharacterFramer::reset() {
    clear();
    bits_.fill(0.0f);
    bitCount_ = 0;
}

std::optional<CharacterFramer::Pair> CharacterFramer::push(float llr) {
    bits_[bitCount_ % kBits] = llr;
    const long long last = bitCount_++;
    if (last < kRepeatDelayBits + 6) return std::nullopt;

    // The slot ending with this bit is an RX copy; its DX copy ended 35 bits earlier.
    SlotLlr rx{}, dx{};
    for (int i = 0; i < 7; ++i) {
        rx[i] = bits_[(last - 6 + i) % kBits];
        dx[i] = bits_[(last - 6 - kRepeatDelayBits + i) % kBits];
    }
    const int phase = static_cast<int>(last % 7);
    const int order = static_cast<int>((last / 7 - 5) & 1);
    const int h = phase * 2 + order;

    const PairDecision d = DiversityCombiner::combine(dx, rx);
    History& hist = history_[h];
    hist.pairs[hist.next] = Pair{h, last, d, dx, rx};
    hist.next = (hist.next + 1) % kKept;
    if (hist.count < kKept) ++hist.count;
    return hist.newest(1);
}

float CharacterFramer::evidence(int h) const {
    const History& hist = history_[h];
    float sum = 0.0f;
    for (int i = 1; i <= std::min(kWindow, hist.count); ++i) sum += hist.newest(i).decision.evidence;
    return sum;
}

int CharacterFramer::agreements(int h) const {
    const History& hist = history_[h];
    int n = 0;
    for (int i = 1; i <= std::min(kWindow, hist.count); ++i) n += hist.newest(i).decision.copiesAgree ? 1 : 0;
    return n;
}

int CharacterFramer::best() const {
    int best = 0;
    float bestEvidence = evidence(0);
    for (int h = 1; h < kHypotheses; ++h)
        if (const float e = evidence(h); e > bestEvidence) bestEvidence = e, best = h;
    return best;
}

int CharacterFramer::idleFraming(const Pair& pair) const {
    const PairDecision& d = pair.decision;
    if (d.phasing || !d.copiesAgree || !ccir476::isShiftedAlpha(d.code)) return -1;
    const float floor = evidence(pair.hypothesis) - kIdleMargin;
    int found = -1;
    float best = floor;
    for (int h = 0; h < kHypotheses; ++h) {
        const History& hist = history_[h];
        if (h == pair.hypothesis || hist.count < kIdleRun) continue;
        const auto readsIdle = [&](int i) {
            const PairDecision& other = hist.newest(i).decision;
            return !other.phasing && other.copiesAgree && other.code == ccir476::kAlpha;
        };
        bool run = true;
        for (int i = 1; i <= kIdleRun && run; ++i) run = readsIdle(i);
        if (!run) continue;
        if (const float e = evidence(h); e >= best) best = e, found = h;
    }
    return found;
}

int CharacterFramer::framingAfterBreak(int followed) const {
    // The sum of the evidence of the newest kBreakRun pairs of h, if each passes `fits`.
    const auto newest = [&](int h, auto&& fits) -> std::optional<float> {
        const History& hist = history_[h];
        if (hist.count < kBreakRun) return std::nullopt;
        float sum = 0.0f;
        for (int i = 1; i <= kBreakRun; ++i) {
            const PairDecision& d = hist.newest(i).decision;
            if (!fits(d)) return std::nullopt;
            sum += d.evidence;
        }
        return sum;
    };
    const auto broken = newest(followed, [](const PairDecision&) { return true; });
    if (!broken || *broken > kBrokenEvidence) return -1;
    int found = -1;
    float best = *broken - kBreakMargin;
    for (int h = 0; h < kHypotheses; ++h) {
        if (h == followed) continue;
        const auto sum = newest(h, [](const PairDecision& d) { return d.copiesAgree && d.evidence > 0.0f; });
        if (sum && *sum > best) best = *sum, found = h;
    }
    return found;
}

void CharacterFramer::recent(int h, int count, std::vector<Pair>& out) const {
    const History& hist = history_[h];
    out.clear();
    for (int i = std::min(count, hist.count); i > 0; --i) out.push_back(hist.newest(i));
}

}  // namespace sitorb
