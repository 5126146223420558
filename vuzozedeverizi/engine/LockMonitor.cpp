/*
 * Keeps a ring of kWindow bad-character flags that character() fills. update() is the only clock
 * step: it refreshes lastQuiet_ while the count stays at or below maxNoise_, and drops the lock
 * once it has stayed noisy longer than wait_. status() reports as of the last update.
 */
#include "LockMonitor.h"

#include <algorithm>

namespace sitorb {

namespace {
constexpr double kPhasingHold = 0.5;  // seconds the phase flag stays up
}

void LockMonitor::configure(double relockWaitSeconds, int relockMaxNoise) {
    wait_ = relockWaitSeconds;
    maxNoise_ = relockMaxNoise;
}

void LockMonitor::reset() {
    unlock();
    now_ = lastQuiet_ = 0.0;
    // Far in the past, so the phase flag stays down until phasing is reported.
    lastPhasing_ = -1e9;
}

void LockMonitor::lock(double now) {
    locked_ = true;
    bad_.fill(false);
    lastQuiet_ = now;
}

void LockMonitor::unlock() {
    locked_ = false;
    // All flags bad makes errors() read 16 until new characters replace them.
    bad_.fill(true);
    lastGood_ = lastBad_ = false;
}

int LockMonitor::errors() const { return static_cast<int>(std::count(bad_.begin(), bad_.end(), true)); }

void LockMonitor::character(bool good) {
    bad_[next_] = !good;
    next_ = (next_ + 1) % kWindow;
    lastGood_ = good;
    lastBad_ = !good;
}

bool LockMonitor::update(double now) {
    now_ = now;
    if (errors() <= maxNoise_) lastQuiet_ = now;
    if (locked_ && now - lastQuiet_ > wait_) {
        unlock();
        return true;
    }
    return false;
}

LockStatus LockMonitor::status() const {
    LockStatus s;
    s.good = lastGood_;
    s.bad = lastBad_;
    s.phase = now_ - lastPhasing_ < kPhasingHold;
    s.errors = static_cast<std::uint8_t>(errors());
    // Clamped to fit the 16-bit field.
    s.seconds = static_cast<std::uint16_t>(std::min(now_ - lastQuiet_, 65535.0));
    s.locked = locked_;
    return s;
}

}  // namespace sitorb
