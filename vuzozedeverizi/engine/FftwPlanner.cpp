/*
 * Builds forward FFTW plans that own their aligned input and output buffers, and destroys them
 * again. Every plan creation and destruction happens under one process-wide mutex, taken by the
 * factories and by release(); execute() runs without it. Moves hand over the three pointers and
 * null the source, so only one object ever frees them.
 */
#include "FftwPlanner.h"

#include <fftw3.h>

#include <mutex>
#include <utility>

namespace sitorb {

namespace {
// A function-local static is constructed on first use, so it exists before any plan made during
// static initialisation.
std::mutex& plannerMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

// fftw_complex and std::complex<double> share their layout, as FFTW documents.
FftwPlan FftwPlan::complexForward(std::size_t size) {
    FftwPlan p;
    std::lock_guard lock(plannerMutex());
    auto* in = fftw_alloc_complex(size);
    auto* out = fftw_alloc_complex(size);
    p.in_ = in;
    p.out_ = out;
    p.plan_ = fftw_plan_dft_1d(static_cast<int>(size), in, out, FFTW_FORWARD, FFTW_ESTIMATE);
    return p;
}

FftwPlan FftwPlan::realForward(std::size_t size) {
    FftwPlan p;
    std::lock_guard lock(plannerMutex());
    auto* in = fftw_alloc_real(size);
    // A real-to-complex transform keeps only the non-redundant half: 1024 reals give 513 complex
    // bins.
    auto* out = fftw_alloc_complex(size / 2 + 1);
    p.in_ = in;
    p.out_ = out;
    p.plan_ = fftw_plan_dft_r2c_1d(static_cast<int>(size), in, out, FFTW_ESTIMATE);
    return p;
}

FftwPlan::~FftwPlan() { release(); }

FftwPlan::FftwPlan(FftwPlan&& other) noexcept
    : plan_(std::exchange(other.plan_, nullptr)),
      in_(std::exchange(other.in_, nullptr)),
      out_(std::exchange(other.out_, nullptr)) {}

FftwPlan& FftwPlan::operator=(FftwPlan&& other) noexcept {
    // Without this guard a self-move would release the buffers and then take back the nulls.
    if (this != &other) {
        release();
        plan_ = std::exchange(other.plan_, nullptr);
        in_ = std::exchange(other.in_, nullptr);
        out_ = std::exchange(other.out_, nullptr);
    }
    return *this;
}

void FftwPlan::execute() const { fftw_execute(static_cast<fftw_plan>(plan_)); }

void FftwPlan::release() {
    // Default-built and moved-from plans hold only nulls and skip the lock.
    if (!plan_ && !in_ && !out_) return;
    std::lock_guard lock(plannerMutex());
    if (plan_) fftw_destroy_plan(static_cast<fftw_plan>(plan_));
    fftw_free(in_);
    fftw_free(out_);
    plan_ = in_ = out_ = nullptr;
}

}  // namespace sitorb
