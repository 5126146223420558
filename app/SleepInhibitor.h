#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

class QDBusMessage;

// Keeps the system from sleeping while the program runs, through the login
// manager's sleep and idle inhibitor lock. The lock lasts while its file
// descriptor is held, so it ends with the object or the process. Without a
// system bus or login manager the object holds nothing and says nothing.
class SleepInhibitor : public QObject {
    Q_OBJECT
public:
    // Asks for the lock on the bus; the answer arrives later. The reason is
    // shown by the system's tools that list inhibitors.
    SleepInhibitor(QDBusConnection bus, const QString& reason, QObject* parent = nullptr);

    // The request that asks for the lock.
    static QDBusMessage InhibitRequest(const QString& reason);

    // True once the lock is held.
    bool holding() const { return lock_.isValid(); }

private:
    QDBusUnixFileDescriptor lock_;
};
