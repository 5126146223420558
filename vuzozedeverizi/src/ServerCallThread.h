#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace vz {

// One thread that makes the calls of one sound back end, in order, so that
// a caller can give up on a call that waits on a stalled sound server
// without giving up the call itself. A call the caller gave up on still runs
// to its end on this thread, and its result is released here.
class ServerCallThread {
public:
    // joinLimit: how long the destructor waits for the queued calls; none,
    // for good. A thread still busy then is left to end by itself (its jobs
    // must hold what they use).
    explicit ServerCallThread(std::optional<std::chrono::milliseconds> joinLimit = std::nullopt);
    ~ServerCallThread();
    ServerCallThread(const ServerCallThread&) = delete;
    ServerCallThread& operator=(const ServerCallThread&) = delete;

    // Queues the job and returns at once.
    void post(std::function<void()> job);
    // Runs the job now and then every period between the queued ones, until
    // the thread ends; replaces a job given before.
    void repeat(std::chrono::milliseconds period, std::function<void()> job);

    // The result of a submitted job, which its caller may stop waiting for.
    template <class Result>
    class Pending {
    public:
        // The result, or nothing when the job has not finished by the
        // deadline; the caller has then given up and the job's result, when
        // it comes, is released on the back end's thread.
        std::optional<Result> takeBy(std::chrono::steady_clock::time_point deadline) {
            std::unique_lock guard(mutex_);
            if (!ready_.wait_until(guard, deadline, [this] { return result_.has_value(); })) {
                abandoned_ = true;
                return std::nullopt;
            }
            return std::move(result_);
        }

    private:
        friend class ServerCallThread;
        std::mutex mutex_;
        std::condition_variable ready_;
        std::optional<Result> result_;
        bool abandoned_ = false;
    };

    // Queues a job whose result the caller waits for with Pending::takeBy.
    template <class Result>
    std::shared_ptr<Pending<Result>> submit(std::function<Result()> job) {
        auto pending = std::make_shared<Pending<Result>>();
        post([pending, job = std::move(job)] {
            Result result = job();  // released here, after the lock, when abandoned
            std::lock_guard guard(pending->mutex_);
            if (pending->abandoned_) return;
            pending->result_ = std::move(result);
            pending->ready_.notify_all();
        });
        return pending;
    }

    // Runs the job here and returns its result, or nothing when it has not
    // finished within the limit (it runs on regardless).
    template <class Result>
    std::optional<Result> call(std::function<Result()> job, std::chrono::milliseconds limit) {
        return submit(std::move(job))->takeBy(std::chrono::steady_clock::now() + limit);
    }

private:
    // Shared with the thread, which may outlive this object.
    struct Queue {
        std::mutex mutex;
        std::condition_variable queued;
        std::condition_variable ended;
        std::deque<std::function<void()>> jobs;
        std::function<void()> repeated;
        std::chrono::milliseconds period{0};
        std::chrono::steady_clock::time_point nextRepeat{};
        bool stopping = false;
        bool done = false;
    };
    static void run(const std::shared_ptr<Queue>& queue);

    const std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    const std::optional<std::chrono::milliseconds> joinLimit_;
    std::thread thread_;
};

}  // namespace vz
