#include "DecoderWorker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "DecoderSlot.h"
#include "DiagnosticLog.h"
#include "SharedTuning.h"

namespace vz {

namespace {
constexpr std::size_t kLiveBlock = 4096;
constexpr auto kIdleWait = std::chrono::milliseconds(50);  // the application polls every 250 ms
constexpr int kIdlePassesBeforeSilence = 10;  // ~0.5 s without input

int peakLevel(const std::int16_t* samples, std::size_t count) {
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return std::min(peak, 32767);
}
}  // namespace

DecoderWorker::DecoderWorker(int number, DecoderSlot& slot, const SharedTuning& tuning, DiagnosticLog& log)
    : number_(number), slot_(slot), tuning_(tuning), log_(log), buffer_(kLiveBlock) {
    thread_ = std::thread([this] { run(); });
}

DecoderWorker::~DecoderWorker() {
    {
        std::lock_guard lock(wakeMutex_);
        stop_ = true;
    }
    wakeCondition_.notify_all();
    thread_.join();
}

void DecoderWorker::wake() {
    {
        std::lock_guard lock(wakeMutex_);
        woken_ = true;
    }
    wakeCondition_.notify_all();
}

bool DecoderWorker::stopping() {
    std::lock_guard lock(wakeMutex_);
    return stop_;
}

void DecoderWorker::waitIdle() {
    std::unique_lock lock(wakeMutex_);
    wakeCondition_.wait_for(lock, kIdleWait, [this] { return stop_ || woken_; });
    woken_ = false;
}

void DecoderWorker::run() {
    while (!stopping()) {
        applySettings();
        std::uint64_t generation = 0;
        if (auto job = slot_.takeRecording(generation)) {
            playRecording(*job, generation);
            continue;
        }
        if (!decodeLive()) waitIdle();
    }
}

void DecoderWorker::applySettings(sitorb::Decoder* recording) {
    const std::uint64_t generation = tuning_.generation();
    if (generation != tuningGeneration_) {
        tuningGeneration_ = generation;
        const sitorb::Tuning tuning = tuning_.get();
        decoder_.setTuning(tuning);
        if (recording) recording->setTuning(tuning);
    }
    // The AFC follows the tones shown: while a recording plays, a shift
    // meant for its station is not the live station's.
    const double offset = slot_.afcOffsetHz.load(std::memory_order_relaxed);
    double& applied = recording ? recordingAfcOffset_ : afcOffset_;
    if (offset != applied) {
        applied = offset;
        (recording ? *recording : decoder_).setAfcOffset(offset);
    }
}

void DecoderWorker::noteLock(bool locked) {
    if (locked == locked_) return;
    locked_ = locked;
    log_.add("decoder " + std::to_string(number_) + (locked ? ": locked" : ": lock lost"));
}

// Samples that arrive late (a sound server that paused) continue the
// message where it stood; the decoder starts afresh only where the stream
// broke: another input, or samples lost on the way.
std::size_t DecoderWorker::decodeLiveSamples(int& peak) {
    const std::uint64_t inputGeneration = slot_.inputGeneration.load(std::memory_order_acquire);
    if (inputGeneration != inputGeneration_) {
        inputGeneration_ = inputGeneration;
        discardLive();  // the previous input's samples, at its rate
        decoder_.reset();
    }
    const double gain = slot_.gain.load(std::memory_order_relaxed);
    std::size_t total = 0;
    peak = 0;
    // Bounded: never more than the ring holds, so a fast producer cannot starve the loop.
    for (std::size_t pass = 0; pass < DecoderSlot::kRingSamples / kLiveBlock; ++pass) {
        bool broken = false;
        const std::size_t n = slot_.ring.pop(buffer_.data(), buffer_.size(), &broken);
        if (broken) decoder_.reset();
        if (n == 0) break;
        // Read after the samples: a rate of a newer input comes with a newer
        // generation, and the samples are then dropped with the rest.
        const double rate = slot_.liveRate.load(std::memory_order_acquire);
        if (slot_.inputGeneration.load(std::memory_order_acquire) != inputGeneration_) break;
        if (gain != 1.0)  // gain is 0..1, so the product stays in range
            for (std::size_t i = 0; i < n; ++i) buffer_[i] = static_cast<std::int16_t>(buffer_[i] * gain);
        peak = std::max(peak, peakLevel(buffer_.data(), n));
        decoder_.process(buffer_.data(), n, rate);
        total += n;
    }
    if (const std::size_t dropped = slot_.ring.takeDropped())
        log_.add("decoder " + std::to_string(number_) + ": " + std::to_string(dropped) + " input samples dropped");
    return total;
}

bool DecoderWorker::decodeLive() {
    int peak = 0;
    if (decodeLiveSamples(peak) == 0) {
        if (++idlePasses_ >= kIdlePassesBeforeSilence) slot_.level.store(0, std::memory_order_relaxed);
        // Input that stops (a device unplugged, a server gone, or one that
        // pauses) shows no lock meanwhile; otherwise the pane would show the
        // last status for good. The decoder keeps its state for audio that
        // comes late.
        if (idlePasses_ == kIdlePassesBeforeSilence) {
            slot_.publishStatus(sitorb::LockStatus{});
            noteLock(false);
        }
        return false;
    }
    idlePasses_ = 0;
    slot_.level.store(peak, std::memory_order_relaxed);
    slot_.publish(decoder_, 0, 0);
    noteLock(decoder_.status().locked);
    return true;
}

bool DecoderWorker::decodeLiveBeside() {
    int peak = 0;
    if (decodeLiveSamples(peak) == 0) return false;
    slot_.publishLiveText(decoder_);
    return true;
}

void DecoderWorker::discardLive() {
    while (slot_.ring.pop(buffer_.data(), buffer_.size()) > 0) {
    }
    slot_.ring.takeDropped();
}

void DecoderWorker::playRecording(RecordingJob& job, std::uint64_t generation) {
    const std::string who = "decoder " + std::to_string(number_) + ": recording";
    log_.add(who + " of " + std::to_string(job.handedOver) + " samples at " +
             std::to_string(job.handedOverRate) + " Hz from " +
             utcText(job.startTime) + " started");
    // A decoder of its own: the live decoder keeps its place in the live message.
    sitorb::Decoder recording;
    recording.setTuning(tuning_.get());
    recordingAfcOffset_ = slot_.afcOffsetHz.load(std::memory_order_relaxed);
    recording.setAfcOffset(recordingAfcOffset_);
    const std::size_t chunk = std::max<std::size_t>(1, static_cast<std::size_t>(job.sampleRate / 4));
    const std::size_t count = job.samples.size();
    bool current = true;
    for (std::size_t done = 0; done < count && current;) {
        if (stopping()) return;
        applySettings(&recording);
        const std::size_t n = std::min(chunk, count - done);
        const std::int16_t* samples = job.samples.data() + done;
        slot_.level.store(peakLevel(samples, n), std::memory_order_relaxed);
        recording.process(samples, n, job.sampleRate);
        done += n;
        // The end is told below, once all of the recording's text is out.
        const std::size_t position = std::min(job.handedOverPosition(done), job.handedOver - 1);
        current = slot_.publish(recording, generation, static_cast<std::int32_t>(position));
        noteLock(recording.status().locked);
        decodeLiveBeside();
    }
    // Its text may wait for the live line under way to end.
    while (current && slot_.recordingTextWaits(generation)) {
        if (stopping()) return;
        applySettings(&recording);
        if (!decodeLiveBeside()) waitIdle();
    }
    if (current && slot_.finishRecording(generation, static_cast<std::int32_t>(job.handedOver)))
        log_.add(who + " finished");
    // The recording's lock ends with it: without live input nothing else
    // would replace its last status, and the pane would show it for good.
    slot_.publishStatus(sitorb::LockStatus{});
    noteLock(false);
}

}  // namespace vz
