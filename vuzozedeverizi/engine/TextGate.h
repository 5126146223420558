#pragma once

#include <string>

namespace sitorb {

// Decides what reaches the printed text. An undecided character prints
// "*" only inside a message: stars are held until the next good character
// and dropped when phasing or idle lies on either side of them. A run
// of more than 12 undecided characters means the signal is gone: the gate
// turns quiet until the decoder, having found the framing again, resumes.
// Text right after idle must be strong (both copies clear and agreeing),
// so that noise after the end of a message prints nothing.
class TextGate {
public:
    // A character decided with confidence; idle: phasing or an idle signal.
    void good(const std::string& text, bool idle, bool strong);
    void bad();
    bool quiet() const { return quiet_; }
    void resume();
    std::string take();
    void reset();

private:
    static constexpr int kLongestRun = 12;

    std::string out_;
    int stars_ = 0;
    bool quiet_ = false;
    bool afterIdle_ = true;
};

}  // namespace sitorb
