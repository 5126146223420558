#pragma once

#include "EngineTypes.h"

#include <array>

namespace sitorb {

// The lock state and the status block: errors among the last 16
// characters, seconds since they were last at or below the re-lock max
// noise, and the re-lock rule that drops a lock held too long above it.
class LockMonitor {
public:
    static constexpr int kWindow = 16;

    void configure(double relockWaitSeconds, int relockMaxNoise);
    void lock(double now);
    void unlock();
    bool locked() const { return locked_; }
    // Counts a character; the re-lock rule is applied by the next update().
    void character(bool good);
    void phasing(double now) { lastPhasing_ = now; }
    // Advances the clock, the only place that does; true when the lock was
    // just dropped.
    bool update(double now);
    LockStatus status() const;
    void reset();

private:
    int errors() const;

    double wait_ = 30.0;
    int maxNoise_ = 8;
    bool locked_ = false;
    std::array<bool, kWindow> bad_{};
    int next_ = 0;
    bool lastGood_ = false, lastBad_ = false;
    double now_ = 0.0;
    double lastQuiet_ = 0.0;  // when errors were last at or below max noise
    double lastPhasing_ = -1e9;
};

}  // namespace sitorb
