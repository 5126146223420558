#pragma once

#include <complex>
#include <cstddef>

namespace sitorb {

// A forward FFTW transform with its own aligned buffers. FFTW's planner is
// not thread-safe, and decoders run on several threads: every plan is made
// and destroyed under one lock, here.
class FftwPlan {
public:
    // `size` complex points in, `size` out.
    static FftwPlan complexForward(std::size_t size);
    // `size` real points in, size / 2 + 1 complex points out.
    static FftwPlan realForward(std::size_t size);

    FftwPlan() = default;
    ~FftwPlan();
    FftwPlan(FftwPlan&& other) noexcept;
    FftwPlan& operator=(FftwPlan&& other) noexcept;
    FftwPlan(const FftwPlan&) = delete;
    FftwPlan& operator=(const FftwPlan&) = delete;

    std::complex<double>* complexInput() const { return static_cast<std::complex<double>*>(in_); }
    double* realInput() const { return static_cast<double*>(in_); }
    const std::complex<double>* output() const { return static_cast<const std::complex<double>*>(out_); }
    void execute() const;

private:
    void release();

    void* plan_ = nullptr;
    void* in_ = nullptr;
    void* out_ = nullptr;
};

}  // namespace sitorb
