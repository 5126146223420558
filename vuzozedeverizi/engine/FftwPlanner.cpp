#include "FftwPlanner.h"

namespace sitorb {

std::mutex& fftwPlannerMutex() {
    static std::mutex m;
    return m;
}

}  // namespace sitorb
