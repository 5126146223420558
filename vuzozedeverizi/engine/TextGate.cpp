#include "TextGate.h"

#include <algorithm>
#include <utility>

namespace sitorb {

void TextGate::phasing(Proof proof) {
    if (quiet_) return;
    const int run = proof.copiesAgree ? phasingRun_ + 1 : 0;
    idleCharacter();
    // One pair read as phasing inside a text, or noise that fits phasing
    // only as a pair, is no new transmission.
    phasingRun_ = run;
    if (phasingRun_ >= 2) newTransmission_ = true;
}

void TextGate::good(const std::string& text, bool idle, Proof proof) {
    if (quiet_) return;
    if (idle) {
        idleCharacter();
        return;
    }
    badRun_ = 0;
    phasingRun_ = 0;
    idles_ = 0;
    accept({text, true, proof});
}

void TextGate::idleCharacter() {
    badRun_ = 0;
    phasingRun_ = 0;
    // A run of idle ends the held text; one idle word may be text taken
    // for idle, as a weak signal often gives.
    if (++idles_ >= 2) held_.clear();
    endRun_ = 0;
    stars_ = 0;
    afterIdle_ = true;
    proven_ = false;
}

void TextGate::headerLine() {
    // A shift just before the line prints nothing and is most often the
    // line's own: it keeps its part in the proof.
    std::erase_if(held_, [](const Held& h) { return !(h.good && h.text.empty()); });
    stars_ = 0;
    afterIdle_ = true;
    newTransmission_ = true;
}

void TextGate::bad(Proof proof) {
    if (quiet_ || countBad()) return;
    idles_ = 0;
    accept({{}, false, proof});
}

bool TextGate::countBad() {
    phasingRun_ = 0;
    if (++badRun_ <= kLongestRun) return false;
    quiet_ = true;
    held_.clear();
    stars_ = badRun_ = 0;
    return true;
}

void TextGate::print(const std::string& text, bool good) {
    if (!good) {
        ++stars_;
        return;
    }
    if (!afterIdle_) out_.append(static_cast<std::size_t>(stars_), '*');
    stars_ = 0;
    afterIdle_ = false;
    if (text.empty()) return;  // a shift prints nothing
    if (newTransmission_ && lineOpen_ && text != "\n") out_ += '\n';
    newTransmission_ = false;
    out_ += text;
    lineOpen_ = text != "\n";
}

bool TextGate::afterEnd(const std::string& text) {
    if (text == "N") {
        endRun_ = std::min(endRun_ + 1, 4);
        return false;
    }
    const bool ended = endRun_ == 4 && text != "\n" && !text.empty();
    if (!text.empty() && text != "\n") endRun_ = 0;
    return ended;
}

void TextGate::accept(Held held) {
    if (held.good && afterEnd(held.text)) proven_ = false;
    if (proven_) {
        recent_.push_back(held.proof);
        if (recent_.size() > kWindow) recent_.pop_front();
        // A whole window that fits no better than random bits: the signal is
        // gone, and what follows is held as text after idle is, printing
        // only if the signal proves itself again.
        float evidence = 0.0f;
        for (const Proof& p : recent_) evidence += p.evidence;
        // A pair whose copies contradict each other strongly is most often
        // the stream broken and the framing moved, and so may be a repeat
        // after silence (a gap in the stream): held until the decoder finds
        // the framing again, or the signal proves itself again.
        const bool broken = held.proof.evidence < kContradicting || held.proof.afterSilence;
        if ((recent_.size() < kWindow || evidence >= kFadedEvidence) && !broken) {
            print(held.text, held.good);
            return;
        }
        proven_ = false;
    }
    hold(std::move(held));
}

void TextGate::hold(Held held) {
    held_.push_back(std::move(held));
    if (held_.size() > kMostHeld) held_.pop_front();
    // The proof looks at the last characters only, as the framer does; what
    // came before them since the idle prints with them.
    const std::size_t window = std::min(held_.size(), kWindow);
    float evidence = 0.0f;
    int agreements = 0;
    recent_.clear();
    for (auto h = held_.end() - static_cast<std::ptrdiff_t>(window); h != held_.end(); ++h) {
        recent_.push_back(h->proof);
        if (h->proof.shiftedIdle && h != held_.begin() && (h - 1)->proof.shiftedIdle && (h - 1)->text == h->text) continue;
        evidence += h->proof.evidence;
        agreements += h->proof.copiesAgree ? 1 : 0;
    }
    if (!CharacterFramer::proves(evidence, agreements)) return;
    proven_ = true;
    dropBeforeStartCode();
    // Stars before the first good character after idle lie next to it: dropped.
    if (afterIdle_) stars_ = 0;
    for (const Held& h : held_) print(h.text, h.good);
    held_.clear();
}

void TextGate::dropBeforeStartCode() {
    static const char* const kStart[] = {"Z", "C", "Z", "C"};
    for (std::size_t end = held_.size(); end >= 4; --end) {
        const auto first = held_.begin() + static_cast<std::ptrdiff_t>(end - 4);
        if (!std::equal(first, first + 4, std::begin(kStart), [](const Held& h, const char* c) { return h.good && h.text == c; }))
            continue;
        if (first != held_.begin()) {
            held_.erase(held_.begin(), first);
            stars_ = 0;
            newTransmission_ = true;
        }
        return;
    }
}

void TextGate::resume() {
    quiet_ = false;
    stars_ = badRun_ = idles_ = endRun_ = 0;
    afterIdle_ = true;
    proven_ = false;
    held_.clear();
    recent_.clear();
}

std::string TextGate::take() { return std::exchange(out_, {}); }

void TextGate::reset() { resume(); }

}  // namespace sitorb
