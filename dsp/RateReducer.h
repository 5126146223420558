#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sitorb {

// Brings audio above the decoders' highest rate down by a whole step, one
// sample at a time, with a linear-phase low-pass in front so that what lies
// above the new Nyquist frequency is gone instead of folding onto the band.
// Output sample i is centred on input sample i * step; a run of n input
// samples gives ceil(n / step) output samples once finished.
class RateReducer {
public:
    // The smallest whole step that brings inputRate to at most maxRate.
    static std::uint64_t stepFor(double inputRate, double maxRate);

    explicit RateReducer(std::uint64_t step);

    void push(std::int16_t sample, std::vector<std::int16_t>& out);
    // Gives out the samples still owed for the input so far; ends the run.
    void finish(std::vector<std::int16_t>& out);

private:
    void take(float sample, std::vector<std::int16_t>& out);
    void giveNext(std::vector<std::int16_t>& out);

    std::uint64_t step_;
    std::size_t taps_ = 1;
    std::vector<float> filter_;      // reversed, to run over the history oldest first
    std::vector<float> history_;     // twice taps_, written twice
    std::size_t head_ = 0;
    std::uint64_t dueIn_ = 1;        // input samples until the next output
    std::uint64_t received_ = 0;     // input samples so far
    std::uint64_t given_ = 0;        // output samples so far
};

}  // namespace sitorb
