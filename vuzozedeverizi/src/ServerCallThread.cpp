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

void ServerCallThread::repeat(std::chrono::milliseconds period, std::function<void()> job) {
    {
        std::lock_guard guard(queue_->mutex);
        queue_->repeated = std::move(job);
        queue_->period = period;
        queue_->nextRepeat = std::chrono::steady_clock::now();
    }
    queue_->queued.notify_all();
}

void ServerCallThread::run(const std::shared_ptr<Queue>& queue) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(queue->mutex);
            const auto woken = [&] { return queue->stopping || !queue->jobs.empty(); };
            const bool due = queue->repeated && !queue->queued.wait_until(guard, queue->nextRepeat, woken);
            if (!queue->repeated) queue->queued.wait(guard, [&] { return woken() || queue->repeated; });
            if (due && !queue->stopping) {
                job = queue->repeated;
                queue->nextRepeat = std::chrono::steady_clock::now() + queue->period;
            } else if (!queue->jobs.empty()) {
                job = std::move(queue->jobs.front());
                queue->jobs.pop_front();
            } else if (queue->stopping) {
                queue->done = true;
                queue->ended.notify_all();
                return;
            } else {
                continue;  // a repeated job was given, or it changed
            }
        }
        job();
    }
}

}  // namespace vz
