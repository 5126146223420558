// A stream's backlog: audio that comes faster than the decoder's ring takes
// it is handed on later, in order, with breaks only where audio was lost on
// the way or past the backlog's limit, which the diagnostic text tells.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CaptureStream.h"
#include "SpscRing.h"
#include "StreamBacklog.h"

namespace {

constexpr int kBreak = -1;  // where the decoder learns of a break

struct Step {
    enum { Arrive, Hole, Decode } kind;
    std::size_t frames;  // arrive/hole: frames; decode: samples the consumer takes
};

class Feed {
public:
    Feed() : ring_(8) { stream_.routes[0].enable(ring_, 1); }  // the right channel

    void run(const Step& step, vz::StreamBacklog& backlog) {
        if (step.kind == Step::Decode) {
            decode(step.frames);
            backlog.feed();
            return;
        }
        if (step.kind == Step::Hole) {
            backlog.take(nullptr, step.frames);
            return;
        }
        std::vector<std::int16_t> frames;
        for (std::size_t i = 0; i < step.frames; ++i) {
            ++next_;
            frames.push_back(static_cast<std::int16_t>(-next_));  // left, not taken
            frames.push_back(static_cast<std::int16_t>(next_));
        }
        backlog.take(frames.data(), step.frames);
    }

    vz::CaptureStream& stream() { return stream_; }
    const std::vector<int>& decoded() const { return decoded_; }

private:
    void decode(std::size_t samples) {
        while (samples > 0) {
            std::int16_t out[8];
            bool broken = false;
            const std::size_t n = ring_.pop(out, std::min<std::size_t>(samples, 8), &broken);
            if (broken) decoded_.push_back(kBreak);
            if (n == 0) return;
            decoded_.insert(decoded_.end(), out, out + n);
            samples -= n;
        }
    }

    vz::SpscRing ring_;
    vz::CaptureStream stream_{"R", 2, 48000.0};
    int next_ = 0;
    std::vector<int> decoded_;
};

TEST(StreamBacklog, HandsOnWhatTheRingHasNoRoomForInOrder) {
    using S = Step;
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> decoded;
        std::vector<std::string> lines;
    } cases[] = {
        {"a burst three rings long comes whole",
         {{S::Arrive, 24}, {S::Decode, 5}, {S::Decode, 8}, {S::Arrive, 2}, {S::Decode, 100}, {S::Decode, 100}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26},
         {}},
        {"a hole behind a backlog breaks the stream at its place",
         {{S::Arrive, 10}, {S::Hole, 3}, {S::Arrive, 2}, {S::Decode, 100}, {S::Decode, 100}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, kBreak, 11, 12},
         {"lost 3 samples on the way from the server"}},
        {"past the limit the newest audio is dropped and told",
         {{S::Arrive, 8}, {S::Arrive, 16}, {S::Arrive, 5}, {S::Decode, 100}, {S::Decode, 100}, {S::Decode, 100},
          {S::Arrive, 1}, {S::Decode, 100}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, kBreak, 30},
         {"dropped 5 samples: more came at once than can wait to be decoded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Feed feed;
        vz::StreamBacklog backlog(feed.stream(), 16);
        for (const Step& step : c.steps) feed.run(step, backlog);
        EXPECT_TRUE(backlog.empty());
        EXPECT_EQ(feed.decoded(), c.decoded);
        std::vector<std::string> expected;
        for (const std::string& line : c.lines) expected.push_back("sound input device 'R' " + line);
        EXPECT_EQ(feed.stream().watch(vz::CaptureStream::Clock::now(), std::chrono::seconds(2)), expected);
    }
}

}  // namespace
