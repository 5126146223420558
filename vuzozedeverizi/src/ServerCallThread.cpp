#include "ServerCallThread.h"

namespace vz {

ServerCallThread::ServerCallThread() : thread_([this] { run(); }) {}

ServerCallThread::~ServerCallThread() {
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    thread_.join();
}

void ServerCallThread::post(std::function<void()> job) {
    {
        std::lock_guard guard(mutex_);
        jobs_.push_back(std::move(job));
    }
    queued_.notify_all();
}

void ServerCallThread::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(mutex_);
            queued_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace vz
