#pragma once

#include <QDateTime>

// The one source of the current time. Logic takes a UtcClock so tests can
// fix the time; the application uses systemUtcClock().
class UtcClock {
public:
    virtual ~UtcClock() = default;
    virtual QDateTime now() const = 0;  // always in UTC
};

class SystemUtcClock final : public UtcClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
};

// The application's clock, shared by all its windows.
inline const UtcClock& systemUtcClock() {
    static const SystemUtcClock clock;
    return clock;
}

// A clock that stays where a test puts it.
class FixedUtcClock final : public UtcClock {
public:
    explicit FixedUtcClock(QDateTime time) : time_(time.toUTC()) {}
    QDateTime now() const override { return time_; }
    void set(const QDateTime& time) { time_ = time.toUTC(); }
    void advanceSeconds(qint64 seconds) { time_ = time_.addSecs(seconds); }
    void advanceMilliseconds(qint64 ms) { time_ = time_.addMSecs(ms); }

private:
    QDateTime time_;
};
