#pragma once

#include <cstddef>
#include <string>

namespace sitorb::test {

// Characters inserted, dropped or changed to turn `text` into `sent`
// (Levenshtein distance): the errors of a decoder's text.
std::size_t editDistance(const std::string& text, const std::string& sent);

}  // namespace sitorb::test
