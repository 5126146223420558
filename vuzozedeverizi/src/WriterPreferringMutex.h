#pragma once

#include <condition_variable>
#include <mutex>

namespace vz {

// A shared mutex that lets a waiting writer in before any new reader. The
// library's quit takes it exclusively while other threads call it in a
// loop; with a lock that favours readers (glibc's) there is always a call in
// flight and the quit may wait for seconds. Usable with std::shared_lock and
// std::unique_lock.
class WriterPreferringMutex {
public:
    void lock_shared() {
        std::unique_lock guard(mutex_);
        readable_.wait(guard, [this] { return !writing_ && writersWaiting_ == 0; });
        ++readers_;
    }

    bool try_lock_shared() {
        std::lock_guard guard(mutex_);
        if (writing_ || writersWaiting_ > 0) return false;
        ++readers_;
        return true;
    }

    void unlock_shared() {
        std::lock_guard guard(mutex_);
        if (--readers_ == 0 && writersWaiting_ > 0) writable_.notify_one();
    }

    void lock() {
        std::unique_lock guard(mutex_);
        ++writersWaiting_;
        writable_.wait(guard, [this] { return !writing_ && readers_ == 0; });
        --writersWaiting_;
        writing_ = true;
    }

    void unlock() {
        {
            std::lock_guard guard(mutex_);
            writing_ = false;
        }
        writable_.notify_one();
        readable_.notify_all();
    }

    // True while a writer waits for the readers to leave.
    bool writerWaiting() {
        std::lock_guard guard(mutex_);
        return writersWaiting_ > 0;
    }

private:
    std::mutex mutex_;
    std::condition_variable readable_;
    std::condition_variable writable_;
    int readers_ = 0;
    int writersWaiting_ = 0;
    bool writing_ = false;
};

}  // namespace vz
