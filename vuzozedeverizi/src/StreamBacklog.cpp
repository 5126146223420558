#include "StreamBacklog.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "CaptureStream.h"

namespace vz {

void StreamBacklog::take(const std::int16_t* samples, std::size_t frames) {
    if (frames == 0) return;
    const auto channels = static_cast<std::size_t>(stream_.channels);
    if (pieces_.empty()) {
        if (!samples) {
            stream_.lose(frames);
            return;
        }
        const std::size_t now = std::min(frames, stream_.room());
        if (now > 0) stream_.deliver(samples, now);
        if (now == frames) return;
        samples += now * channels;
        frames -= now;
    }
    if (!samples || frames_ + frames > limit_) {
        addHole(frames, samples != nullptr);
        return;
    }
    pieces_.push_back(Piece{std::vector<std::int16_t>(samples, samples + frames * channels), 0, false, 0});
    frames_ += frames;
}

void StreamBacklog::addHole(std::size_t frames, bool dropped) {
    if (!pieces_.empty() && pieces_.back().samples.empty() && pieces_.back().dropped == dropped)
        pieces_.back().lost += frames;
    else
        pieces_.push_back(Piece{{}, frames, dropped, 0});
}

bool StreamBacklog::feed() {
    if (pieces_.empty()) return false;
    const auto channels = static_cast<std::size_t>(stream_.channels);
    while (!pieces_.empty()) {
        Piece& piece = pieces_.front();
        if (piece.samples.empty()) {
            if (piece.dropped)
                stream_.dropBacklog(piece.lost);
            else
                stream_.lose(piece.lost);
        } else {
            const std::size_t left = piece.samples.size() / channels - piece.used;
            const std::size_t now = std::min(left, stream_.room());
            if (now == 0) return true;
            stream_.deliver(piece.samples.data() + piece.used * channels, now);
            piece.used += now;
            frames_ -= now;
            if (now < left) return true;
        }
        pieces_.pop_front();
    }
    releaseMemory();
    return false;
}

// A stall's backlog runs to megabytes a stream, allocated on the sound
// server's thread; once it is handed on, glibc would keep those pages for
// that thread's arena for the rest of the run. They are given back, so that
// memory after a stall returns to what it was before.
void StreamBacklog::releaseMemory() {
    std::deque<Piece>().swap(pieces_);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace vz
