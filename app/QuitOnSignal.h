#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a shutdown, logout or Ctrl+C) into a call
// on the event loop, so the program quits the ordinary way: settings written,
// logs closed, the signal library stopped. The previous handlers come back
// when the object is destroyed. One instance at a time.
class QuitOnSignal : public QObject {
public:
    explicit QuitOnSignal(std::function<void()> onSignal, QObject* parent = nullptr);
    ~QuitOnSignal() override;

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};
