#pragma once

#include "Ccir476.h"

#include <cstdint>
#include <string>

// A printer that obeys every shift as received: the reference for what
// clean signals must print.
class StrictPrinter {
public:
    explicit StrictPrinter(bool unshiftOnSpace = false) : unshiftOnSpace_(unshiftOnSpace) {}

    std::string print(std::uint8_t code) {
        using namespace sitorb::ccir476;
        if (code == kLetters || code == kFigures) {
            figures_ = code == kFigures;
            return {};
        }
        if (code == kSpace && unshiftOnSpace_) figures_ = false;
        return figures_ ? figureText(code) : letterText(code);
    }

private:
    bool figures_ = false;
    bool unshiftOnSpace_;
};
