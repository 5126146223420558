/*
 * Computes the Levenshtein distance with two rolling rows of the dynamic-programming table, so
 * memory grows only with the length of sent.
 */
#include "TextDistance.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sitorb::test {

std::size_t editDistance(const std::string& text, const std::string& sent) {
    std::vector<std::size_t> prev(sent.size() + 1), cur(sent.size() + 1);
    for (std::size_t j = 0; j <= sent.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        cur[0] = i;
        for (std::size_t j = 1; j <= sent.size(); ++j)
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (text[i - 1] != sent[j - 1] ? 1u : 0u)});
        // After the swap, prev holds the row just finished, which is why the answer is read from
        // prev.
        std::swap(prev, cur);
    }
    return prev[sent.size()];
}

}  // namespace sitorb::test
