#include "ServerCallThread.h"

namespace vz {

ServerCallThread::ServerCallThread(std::optional<std::chrono::milliseconds> joinLimit)
    : joinLimit_(joinLimit), thread_([queue = queue_] { run(queue); }) {}

ServerCallThread::~ServerCallThread() {
    std::unique_lock guard(queue_->mutex);
    queue_->stopping = true;
    queue_->queued.notify_all();
    const auto ended = [this] { return queue_->done; };
    if (joinLimit_) {
        if (!queue_->ended.wait_for(guard, *joinLimit_, ended)) {
            thread_.detach();
            return;
        }
    } else {
        queue_->ended.wait(guard, ended);
    }
    guard.unlock();
    thread_.join();
}

void ServerCallThread::post(std::function<void()> job) {
    {
        std::lock_guard guard(queue_->mutex);
        queue_->jobs.push_back(std::move(job));
    }
    queue_->queued.notify_all();
}

void ServerCallThread::run(const std::shared_ptr<Queue>& queue) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(queue->mutex);
            queue->queued.wait(guard, [&] { return queue->stopping || !queue->jobs.empty(); });
            if (queue->jobs.empty()) {
                queue->done = true;
                queue->ended.notify_all();
                return;
            }
            job = std::move(queue->jobs.front());
            queue->jobs.pop_front();
        }
        job();
    }
}

}  // namespace vz
