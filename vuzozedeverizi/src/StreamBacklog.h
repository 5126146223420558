#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace vz {

class CaptureStream;

// Audio of a stream that came faster than its decoders' rings take it. A
// sound server that stalled hands over what it held in one burst when it goes
// on, many seconds at once; this keeps that backlog, in order and with the
// holes in it, and hands it on as the rings make room, so that nothing the
// server delivers is dropped. Beyond limitFrames the newest audio is dropped
// and told as such. Called on one thread, which may allocate: not for a
// real-time audio callback.
class StreamBacklog {
public:
    StreamBacklog(CaptureStream& stream, std::size_t limitFrames) : stream_(stream), limit_(limitFrames) {}

    // Interleaved frames that arrived; null samples: frames lost on the way.
    void take(const std::int16_t* samples, std::size_t frames);
    // Hands on what the rings have room for; true while a backlog is left.
    bool feed();
    bool empty() const { return pieces_.empty(); }

private:
    struct Piece {
        std::vector<std::int16_t> samples;  // interleaved; empty for a hole
        std::size_t lost = 0;               // frames of a hole
        bool dropped = false;               // a hole made here, past the limit
        std::size_t used = 0;               // frames of samples handed on
    };
    void addHole(std::size_t frames, bool dropped);
    void releaseMemory();

    CaptureStream& stream_;
    const std::size_t limit_;
    std::deque<Piece> pieces_;
    std::size_t frames_ = 0;  // frames of samples held
};

}  // namespace vz
