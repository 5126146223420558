#include "Decoder.h"

#include <utility>

namespace sitorb {

struct Decoder::Impl {
    Tuning tuning;
    double afcOffset = 0.0;
    std::string text;
};

Decoder::Decoder() : impl_(std::make_unique<Impl>()) {}
Decoder::~Decoder() = default;
void Decoder::setTuning(const Tuning& tuning) { impl_->tuning = tuning; }
void Decoder::setAfcOffset(double hz) { impl_->afcOffset = hz; }
void Decoder::process(const std::int16_t*, std::size_t, double) {}
std::string Decoder::takeText() { return std::exchange(impl_->text, {}); }
LockStatus Decoder::status() const { return {}; }
std::array<std::uint32_t, kToneBins> Decoder::toneData() const { return {}; }
std::array<std::uint8_t, kDisplayColumns> Decoder::displayData() const { return {}; }
void Decoder::reset() {}

}  // namespace sitorb
