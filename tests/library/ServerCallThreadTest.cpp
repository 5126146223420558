// A call to a sound back end that does not come back in time is given up by
// its caller, runs on regardless, and its result is released on the back
// end's own thread; the calls queued behind it run in order. A repeated job
// (the following of the sound server) runs now and then between them, and
// does not keep the thread from ending.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ServerCallThread.h"
#include "WaitUntil.h"

namespace {

using namespace std::chrono_literals;

// Held until released by the test: a server that does not answer.
class Gate {
public:
    void wait() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// Records the thread it is destroyed on.
struct Result {
    explicit Result(std::atomic<std::thread::id>& releasedOn) : releasedOn_(releasedOn) {}
    ~Result() { releasedOn_ = std::this_thread::get_id(); }
    std::atomic<std::thread::id>& releasedOn_;
};

TEST(ServerCallThread, ACallThatDoesNotComeBackInTimeIsGivenUpAndReleasedOnItsThread) {
    Gate server;
    std::atomic<std::thread::id> ranOn{}, releasedOn{};
    std::vector<int> order;
    {
        vz::ServerCallThread thread;
        const auto given = thread.call<std::shared_ptr<Result>>(
            [&] {
                ranOn = std::this_thread::get_id();
                server.wait();
                order.push_back(1);
                return std::make_shared<Result>(releasedOn);
            },
            10ms);
        EXPECT_FALSE(given.has_value()) << "the caller waited for a server that does not answer";
        thread.post([&] { order.push_back(2); });
        server.open();
        EXPECT_EQ(thread.call<int>([&] { return 3; }, 60s), 3) << "a call that answers is waited for";
        EXPECT_NE(ranOn.load(), std::this_thread::get_id());
        EXPECT_EQ(releasedOn.load(), ranOn.load()) << "the late result was released on the back end's thread";
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// PortAudio's start may wait for a stalled server without limit: the quit
// does not wait for it past the limit, and the call ends later by itself with
// what it holds.
TEST(ServerCallThread, AThreadHeldPastItsJoinLimitIsLeftToEndByItself) {
    auto server = std::make_shared<Gate>();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    {
        vz::ServerCallThread thread(10ms);
        thread.post([server, ended] {
            server->wait();
            *ended = true;
        });
    }
    EXPECT_FALSE(ended->load()) << "the destructor waited for the held call";
    server->open();
    EXPECT_TRUE(waitUntil([&] { return ended->load(); }, 60s));
}

TEST(ServerCallThread, QueuedJobsRunBeforeTheThreadEnds) {
    std::atomic<int> ran{0};
    {
        vz::ServerCallThread thread;
        for (int i = 0; i < 5; ++i) thread.post([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 5);
}

TEST(ServerCallThread, ARepeatedJobRunsBetweenTheQueuedOnesUntilTheThreadEnds) {
    std::atomic<int> repeats{0}, posted{0};
    auto thread = std::make_unique<vz::ServerCallThread>();
    thread->repeat(10ms, [&] { ++repeats; });
    EXPECT_TRUE(waitUntil([&] { return repeats.load() >= 3; }, 10s));
    thread->post([&] { ++posted; });
    EXPECT_TRUE(waitUntil([&] { return posted.load() == 1 && repeats.load() >= 6; }, 10s))
        << "a queued job runs, and the repeats go on after it";
    thread.reset();  // ends, although the job would repeat for good
}

}  // namespace
