#include "CharacterFramer.h"

#include "Ccir476.h"

#include <algorithm>

namespace sitorb {

namespace {
constexpr int kRepeatDelayBits = 35;  // RX copy: five character slots after DX
// Evidence (nats) by which a framing reading idle may fall short of the
// one followed: during idle every framing fits about as well.
constexpr float kIdleMargin = 15.0f;
// Pairs in a row that the other framing must read as idle.
constexpr int kIdleRun = 3;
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

void CharacterFramer::recent(int h, int count, std::vector<Pair>& out) const {
    const History& hist = history_[h];
    out.clear();
    for (int i = std::min(count, hist.count); i > 0; --i) out.push_back(hist.newest(i));
}

}  // namespace sitorb
