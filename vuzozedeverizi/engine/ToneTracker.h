#pragma once

#include "FftwPlanner.h"

#include <array>
#include <complex>
#include <vector>

namespace sitorb {

// Finds the station's two tones near the tuned centre and follows them as
// they drift, from the 1 kHz complex baseband mixed down to the tuned centre
// (the centre frequency plus the application's AFC offset).
//
// The baseband's power spectrum is averaged over about 1.5 s. Each tone's
// lobe is the power within +-25 Hz of it; a pair of tones 170 Hz apart scores
// the weaker of its two lobes, so that a single carrier, which fills one lobe
// only, scores like noise, and of two stations the stronger pair wins. The
// tracker moves to the best pair anywhere in the search range when it is
// clearly better than the pair followed so far, placed where both lobes
// together peak. While a pair stands out near the offset, the
// demodulator's frequency error steers the offset finely. Without a signal
// it stays where it is.
class ToneTracker {
public:
    static constexpr double kSearchHz = 160.0;  // the search range either side of the tuned centre

    ToneTracker();
    ToneTracker(const ToneTracker&) = delete;
    ToneTracker& operator=(const ToneTracker&) = delete;

    void push(std::complex<float> z);
    // Whether a pair stands out near the offset, to be followed.
    bool following() const { return present_; }
    // Moves the offset towards the pair by a share of the frequency error
    // the demodulator measured over the last `samples`, while a pair is there.
    void follow(double errorHz, int samples);
    // The offset of the followed pair's centre from the tuned centre, Hz.
    double offset() const { return offset_; }
    // How often the offset jumped: to a pair found elsewhere, or back to
    // the centre for a new search.
    long moves() const { return moves_; }
    // The tuned centre moved by hz. After a small step (the application's
    // AFC) the tones stay where they are, so the offset moves the other way;
    // after a large one the search starts again at the new centre.
    void retune(double hz);
    void reset();

private:
    static constexpr int kSize = 256;  // 0.256 s at 1 kHz, bins of 3.9 Hz
    static constexpr int kHop = 128;

    void analyse();
    // The power within +-25 Hz (triangular weight) of each point of the
    // grid, from the average.
    void computeLobes();
    double lobeAt(int hz) const;  // from the grid
    // The weaker lobe of the pair centred at centreHz.
    double pairScore(int centreHz) const;
    // The centre of the pair within 10 Hz of nearHz, to a fraction of 1 Hz.
    double centre(int nearHz) const;

    std::array<std::complex<float>, kSize> ring_{};
    int head_ = 0;
    int sinceHop_ = 0;
    long hops_ = 0;
    std::array<double, kSize> window_{};
    std::array<double, kSize> average_{};  // by bin, 0 Hz at index kSize / 2
    std::vector<double> binLobes_;          // lobes at the bins
    std::vector<double> lobes_;             // lobes on a 1 Hz grid
    std::vector<double> sorted_;            // scratch for the noise lobe
    FftwPlan fft_;
    double offset_ = 0.0;
    int betterHops_ = 0;    // consecutive analyses that saw a clearly better pair elsewhere
    long moves_ = 0;
    bool present_ = false;  // a pair stands out near the offset
};

}  // namespace sitorb
