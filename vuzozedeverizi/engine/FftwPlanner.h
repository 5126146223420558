#pragma once

#include <mutex>

namespace sitorb {

// FFTW's planner is not thread-safe, and decoders run on several threads:
// every plan is made and destroyed under this lock.
std::mutex& fftwPlannerMutex();

}  // namespace sitorb
