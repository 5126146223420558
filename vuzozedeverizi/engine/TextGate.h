#pragma once

#include "CharacterFramer.h"

#include <deque>
#include <string>

namespace sitorb {

// Decides what reaches the printed text. An undecided character prints
// "*" only inside a message: stars are held until the next good character
// and dropped when phasing or idle lies on either side of them. A run
// of more than 12 undecided characters means the signal is gone: the gate
// turns quiet until the decoder, having found the framing again, resumes.
//
// Text after idle (the header after phasing, or noise after a message has
// ended) is held back until the characters since the idle prove to be a
// signal, by the same rule that takes a framing: enough evidence and
// enough pairs whose copies agree among the last 16. Then all of it prints
// as decided, like any other text, so that a weak message that proves
// itself late keeps its start; held text that never proves itself is
// dropped by the next run of idle. A single idle word ends no held text,
// since a weak header word is easily taken for idle. At most kMostHeld
// characters (about nine seconds) are held: a long false start loses its
// oldest characters rather than growing. Printed text whose last 16
// characters come to fit no better than random bits (a fade, or noise
// after a fragment of a signal, or pairs replayed on a framing taken late)
// is held again in the same way.
//
// The idle read on a framing a few bits off (a bit clock that slips
// during idle) is a run of one word whose copies agree: a word that
// repeats the one before it as such proves nothing. The end code "NNNN"
// ends the message: the line end after it prints, and anything else is
// held as text after idle is, for only idle follows an end.
//
// A pair whose copies contradict each other strongly, or that is read from
// its repeat alone after a silent first copy, most often follows a break in
// the stream that moved the framing: it is held as text after idle is,
// until the decoder follows the framing after the break (which drops it)
// or the signal proves itself again.
//
// Phasing begins a new transmission: the first text after it starts on a
// line of its own, even when the last one was cut off mid-line. So does a
// header line, and the held text before it is dropped.
class TextGate {
public:
    // What a character pair adds to the proof of a signal.
    struct Proof {
        float evidence = 0.0f;  // log-likelihood of a valid pair against random bits
        bool copiesAgree = false;
        bool shiftedIdle = false;  // the word is the idle signal read bits off
        bool afterSilence = false; // read from the repeat alone, the first copy silent
    };

    // A character decided with confidence; idle: an idle signal.
    void good(const std::string& text, bool idle, Proof proof);
    void phasing(Proof proof);
    void bad(Proof proof);
    // A header line begins with the next character: it starts a line of its
    // own, and the text held before it (phasing or idle misread) is
    // dropped; a shift, which prints nothing, stays.
    void headerLine();
    bool quiet() const { return quiet_; }
    // Text after the last idle has not yet proved itself.
    bool holding() const { return !proven_; }
    void resume();
    std::string take();
    void reset();

    static constexpr std::size_t kMostHeld = 64;

private:
    static constexpr int kLongestRun = 12;
    static constexpr std::size_t kWindow = CharacterFramer::kWindow;
    // Evidence (nats) of the last kWindow characters below which printed
    // text is taken for lost: pairs that fit no better than random bits.
    static constexpr float kFadedEvidence = 0.0f;
    // Evidence (nats) of one pair below which its copies contradict each
    // other far beyond what noise does to them.
    static constexpr float kContradicting = -30.0f;

    struct Held {
        std::string text;
        bool good;
        Proof proof;
    };

    // An idle or phasing character: what follows proves itself afresh.
    void idleCharacter();
    // Prints a character of a proven stretch.
    void print(const std::string& text, bool good);
    // Prints a character of proven text unless the signal has faded, else holds it.
    void accept(Held held);
    void hold(Held held);
    // Held text that proved itself with a start code in it: what came
    // before the code is phasing or idle misread, and the header starts a line.
    void dropBeforeStartCode();
    bool countBad();  // true when the gate just turned quiet
    // Follows the end code in printed text; true when `text` follows an end.
    bool afterEnd(const std::string& text);

    std::string out_;
    int stars_ = 0;
    int badRun_ = 0;
    int idles_ = 0;  // idle characters in a row
    int endRun_ = 0;  // N printed in a row, up to the end code's four
    bool quiet_ = false;
    bool afterIdle_ = true;  // nothing printed since the last idle
    bool proven_ = false;    // the text since the last idle proved itself
    // What was printed, kept whatever the signal does.
    bool lineOpen_ = false;         // text since the last line feed
    int phasingRun_ = 0;            // phasing characters in a row
    bool newTransmission_ = false;  // phasing since the last text printed
    std::deque<Held> held_;
    std::deque<Proof> recent_;  // the proof of the last kWindow characters of proven text
};

}  // namespace sitorb
