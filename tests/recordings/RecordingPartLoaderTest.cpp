#include "WavFiles.h"

#include "messages/RecordingPartLoader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <future>
#include <mutex>

namespace {

using messages::RecordingPartLoader;

// Collects what the loader's thread reports, for the test's thread to wait on.
class Results {
public:
    RecordingPartLoader::Finished callback() {
        return [this](const RecordingPartLoader::Result& result) {
            const std::lock_guard lock(mutex_);
            results_.push_back(result);
            changed_.notify_all();
        };
    }

    RecordingPartLoader::Result waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        const bool arrived =
            changed_.wait_for(lock, std::chrono::seconds(60), [&] { return results_.size() >= count; });
        EXPECT_TRUE(arrived) << "the job never ended";
        return arrived ? results_[count - 1] : RecordingPartLoader::Result{};
    }

    std::size_t count() {
        const std::lock_guard lock(mutex_);
        return results_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<RecordingPartLoader::Result> results_;
};

class RecordingPartLoaderTest : public ::testing::Test {
protected:
    QString oneSecond() {
        const QString path = dir.filePath(QStringLiteral("one.wav"));
        EXPECT_TRUE(writeWavFile(path, WavLayout{}, std::vector<std::uint8_t>(24000, 1)));
        return path;
    }

    QString anHour() {
        const QString path = dir.filePath(QStringLiteral("hour.wav"));
        WavLayout layout;
        layout.sampleRate = 8000;
        layout.bitsPerSample = 8;
        EXPECT_TRUE(writeLongWavFile(path, layout, 8000 * 3600));
        return path;
    }

    QString twoHours() {
        const QString path = dir.filePath(QStringLiteral("two_hours.wav"));
        WavLayout layout;
        layout.sampleRate = 8000;
        layout.bitsPerSample = 8;
        EXPECT_TRUE(writeLongWavFile(path, layout, kHour8k * 2));
        return path;
    }

    static constexpr std::uint64_t kHour8k = 8000 * 3600;  // frames and bytes of an hour, mono 8-bit at 8 kHz

    QTemporaryDir dir;
    Results results;
};

TEST_F(RecordingPartLoaderTest, AJobHandsOverThePartAndReportsWhatTheHandOverReturned) {
    RecordingPartLoader loader(results.callback());
    std::size_t handedSamples = 0;
    std::int64_t handedRate = 0;
    const std::uint64_t job = loader.start({oneSecond(), 0, 12000, 0}, [&](const auto& samples, std::int64_t rate, std::uint64_t) {
        handedSamples = samples.size();
        handedRate = rate;
        return std::int64_t(7);
    });
    const RecordingPartLoader::Result result = results.waitFor(1);
    EXPECT_EQ(result.job, job);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.handOver, 7);
    EXPECT_EQ(handedSamples, 12000u + 3 * 12000u) << "the part and three seconds of silence";
    EXPECT_EQ(handedRate, 12000);
}

TEST_F(RecordingPartLoaderTest, AFileThatCannotBeReadIsReportedAndNothingIsHandedOver) {
    RecordingPartLoader loader(results.callback());
    bool handedOver = false;
    loader.start({dir.filePath(QStringLiteral("gone.wav")), 0, 0, 0}, [&](const auto&, std::int64_t, std::uint64_t) {
        handedOver = true;
        return std::int64_t(0);
    });
    const RecordingPartLoader::Result result = results.waitFor(1);
    EXPECT_EQ(result.error.toStdString(), "could not be read: No such file or directory");
    EXPECT_EQ(result.handOver, -1);
    EXPECT_FALSE(handedOver);
}

// Whenever the cancel comes, no hand-over begins after it has returned; a
// job cancelled before its hand-over ends as "aborted".
TEST_F(RecordingPartLoaderTest, NothingIsHandedOverOnceCancelHasReturned) {
    RecordingPartLoader loader(results.callback());
    std::atomic<bool> cancelReturned{false};
    std::atomic<bool> handedOverAfterCancel{false};
    loader.start({anHour(), 0, 8000 * 3600, 0}, [&](const auto&, std::int64_t, std::uint64_t) {
        handedOverAfterCancel = cancelReturned.load();
        return std::int64_t(1);
    });
    loader.cancel();
    cancelReturned = true;
    const RecordingPartLoader::Result result = results.waitFor(1);
    EXPECT_FALSE(handedOverAfterCancel);
    EXPECT_TRUE(result.error == QStringLiteral("aborted") || result.handOver == 1) << result.error.toStdString();
}

TEST_F(RecordingPartLoaderTest, CancelWaitsForAHandOverUnderWay) {
    RecordingPartLoader loader(results.callback());
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<bool> handOverReturned{false};
    loader.start({oneSecond(), 0, 12000, 0}, [&](const auto&, std::int64_t, std::uint64_t) {
        entered.set_value();
        release.get_future().wait();
        handOverReturned = true;
        return std::int64_t(3);
    });
    entered.get_future().wait();
    auto cancelled = std::async(std::launch::async, [&] {
        loader.cancel();
        return handOverReturned.load();
    });
    release.set_value();
    EXPECT_TRUE(cancelled.get()) << "cancel returned while the library was still taking the part";
    EXPECT_EQ(results.waitFor(1).handOver, 3) << "a hand-over that ran is reported";
}

TEST_F(RecordingPartLoaderTest, AJobAfterACancelRunsAndTheLoaderWaitsForItsEndWhenDestroyed) {
    {
        RecordingPartLoader loader(results.callback());
        loader.cancel();
        const std::uint64_t job = loader.start({oneSecond(), 0, 12000, 0}, [](const auto&, std::int64_t, std::uint64_t) {
            return std::int64_t(5);
        });
        EXPECT_EQ(results.waitFor(1).job, job);
        EXPECT_EQ(results.waitFor(1).handOver, 5);
        const std::uint64_t next = loader.start({anHour(), 0, 8000 * 3600, 0}, [](const auto&, std::int64_t, std::uint64_t) {
            return std::int64_t(6);
        });
        EXPECT_GT(next, job);
    }
    ASSERT_EQ(results.count(), 2u) << "the loader is gone only after its job has reported its end";
    const RecordingPartLoader::Result last = results.waitFor(2);
    EXPECT_TRUE(last.error == QStringLiteral("aborted") || last.handOver == 6) << last.error.toStdString();
}

// The second part continues the file that was opened for the first: a file
// cut, rewritten or replaced since then is not taken for it.
TEST_F(RecordingPartLoaderTest, APartOfAFileThatChangedSinceItsLastPartIsRefused) {
    const struct {
        const char* what;
        std::function<bool(const QString& path)> change;
        const char* error;
    } cases[] = {
        {"unchanged", [](const QString&) { return true; }, ""},
        {"cut", [](const QString& path) { return QFile(path).resize(qint64(44 + kHour8k * 3 / 2)); },
         "changed while it was read"},
        {"rewritten in place",
         [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::ReadWrite) && file.seek(1000) && file.write("x", 1) == 1;
         },
         "changed while it was read"},
        {"replaced",
         [this](const QString& path) {
             const QString other = dir.filePath(QStringLiteral("other.wav"));
             return writeWavFile(other, WavLayout{}, std::vector<std::uint8_t>(24000, 1)) &&
                    std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0;
         },
         "changed while it was read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Results ends;
        RecordingPartLoader loader(ends.callback());
        const QString path = twoHours();
        const auto handOver = [](const auto&, std::int64_t, std::uint64_t) { return std::int64_t(1); };
        loader.start({path, 0, 0, 0}, handOver);
        ASSERT_EQ(ends.waitFor(1).handOver, 1);
        ASSERT_TRUE(c.change(path));
        loader.start({path, kHour8k, 0, 0}, handOver);
        const RecordingPartLoader::Result second = ends.waitFor(2);
        EXPECT_EQ(second.error.toStdString(), c.error);
        EXPECT_EQ(second.handOver, *c.error ? -1 : 1);
    }
}

// A file cut after it was checked hands over what it still held, and says
// that it ended early.
TEST_F(RecordingPartLoaderTest, AFileCutWhileItIsReadHandsOverWhatItHeld) {
    const QString path = anHour();
    RecordingPartLoader loader(results.callback(), [&path](const RecordingPartLoader::Checked&) {
        QFile(path).resize(44 + 8000 * 60);
    });
    std::size_t handedSamples = 0;
    loader.start({path, 0, 0, 0}, [&](const auto& samples, std::int64_t, std::uint64_t) {
        handedSamples = samples.size();
        return std::int64_t(1);
    });
    const RecordingPartLoader::Result result = results.waitFor(1);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_TRUE(result.endedEarly);
    EXPECT_EQ(result.handOver, 1);
    EXPECT_EQ(handedSamples, 8000u * 60 + 3 * 8000u) << "the minute left and three seconds of silence";
}

}  // namespace
