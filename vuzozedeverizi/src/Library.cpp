/*
 * Owns the diagnostic log, the shared tuning, one slot per possible decoder and the capture
 * manager, all built in the constructor. Decoder workers start later, only once, through
 * startWorkers, which also narrows the decoder numbers that acceptDecoder allows. Teardown stops
 * capture before joining the workers, and both happen while the slots, tuning and log they point
 * into are still alive.
 */
#include "Library.h"

namespace vz {

namespace {
// The log holds up to four times VZ_SYSLOG_BYTES; past that, new lines are counted and not kept.
constexpr std::size_t kLogLimit = 4 * VZ_SYSLOG_BYTES;

// The capture manager gets raw pointers; the slots stay owned by Library.
std::array<DecoderSlot*, VZ_MAX_DECODERS> pointers(const std::array<std::unique_ptr<DecoderSlot>, VZ_MAX_DECODERS>& slots) {
    std::array<DecoderSlot*, VZ_MAX_DECODERS> result{};
    for (std::size_t i = 0; i < slots.size(); ++i) result[i] = slots[i].get();
    return result;
}
}  // namespace

Library::Library() : log_(std::make_shared<DiagnosticLog>(kLogLimit)) {
    for (auto& slot : slots_) slot = std::make_unique<DecoderSlot>();
    capture_ = std::make_unique<CaptureManager>(log_, pointers(slots_));
}

Library::~Library() {
    capture_.reset();
    std::lock_guard lock(workersMutex_);
    workers_.clear();
}

std::int64_t Library::refuse(const char* function, const std::string& why) {
    log_->add(std::string(function) + " refused: " + why);
    return -1;
}

bool Library::acceptDecoder(std::int64_t decoder, const char* function) {
    const int count = decoderCount_.load(std::memory_order_acquire);
    if (decoder >= 0 && decoder < count) return true;
    // With count 4 and decoder 5 the line reads "decoder 5 is not one of 0..3".
    refuse(function, "decoder " + std::to_string(decoder) + " is not one of 0.." + std::to_string(count - 1));
    return false;
}

bool Library::startWorkers(std::int64_t count) {
    std::lock_guard lock(workersMutex_);
    // Any later call returns true whatever count it passes.
    if (!workers_.empty()) return true;
    if (count < 1 || count > VZ_MAX_DECODERS) {
        refuse("CreateSitorBBackgroundThread", "the number of decoders must be 1.." + std::to_string(VZ_MAX_DECODERS) +
                                                   ", not " + std::to_string(count));
        return false;
    }
    // A start racing with this call either comes first and is stopped, or is refused.
    capture_->limitDecoders(static_cast<int>(count));
    // Release pairs with the acquire in acceptDecoder, so a reader that sees the new count also
    // sees the limit given to capture.
    decoderCount_.store(static_cast<int>(count), std::memory_order_release);
    for (std::int64_t d = 0; d < count; ++d)
        workers_.push_back(std::make_unique<DecoderWorker>(static_cast<int>(d), *slots_[static_cast<std::size_t>(d)], tuning_, *log_));
    log_->add("started " + std::to_string(count) + " decoders");
    return true;
}

void Library::wake(std::int64_t decoder) {
    std::lock_guard lock(workersMutex_);
    // Before the workers start, or for a number out of range, this does nothing.
    if (decoder >= 0 && decoder < static_cast<std::int64_t>(workers_.size()))
        workers_[static_cast<std::size_t>(decoder)]->wake();
}

}  // namespace vz
