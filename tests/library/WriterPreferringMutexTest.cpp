// The library's quit takes its lock exclusively while other threads keep
// calling; once the quit waits, no new call may get in ahead of it.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <thread>

#include "WriterPreferringMutex.h"

namespace {

TEST(WriterPreferringMutex, AWaitingWriterKeepsNewReadersOut) {
    vz::WriterPreferringMutex mutex;
    std::shared_lock reading(mutex);
    ASSERT_TRUE(mutex.try_lock_shared()) << "readers share the lock";
    mutex.unlock_shared();

    std::atomic<bool> written{false};
    std::thread writer([&] {
        std::unique_lock writing(mutex);
        written = true;
    });
    while (!mutex.writerWaiting()) std::this_thread::yield();
    EXPECT_FALSE(mutex.try_lock_shared()) << "a new reader got in ahead of the waiting writer";
    EXPECT_FALSE(written.load());
    reading.unlock();
    writer.join();
    EXPECT_TRUE(written.load());
    EXPECT_TRUE(mutex.try_lock_shared()) << "readers come in again once the writer is done";
    mutex.unlock_shared();
}

}  // namespace
