#pragma once

#include <string>

namespace sitorb {

// Holds back the "*" of undecided characters until a good one follows, so
// that a lost signal ends the text instead of filling it with stars; after
// a long bad run two good characters in a row are needed to print again.
class TextGate {
public:
    void good(const std::string& text);
    void bad();
    std::string take();
    void reset();

private:
    static constexpr int kLongestRun = 12;

    std::string out_;
    int stars_ = 0;
    bool quiet_ = false;
    bool holding_ = false;
    std::string held_;
};

}  // namespace sitorb
