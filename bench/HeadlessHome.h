#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// A benchmark that opens the main window runs offscreen unless told otherwise,
// away from any sound server, and with a throwaway home folder so that no real
// settings are read or written. Make one before the App and keep it alive.
class HeadlessHome {
public:
    HeadlessHome() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("PULSE_SERVER", "unix:/nonexistent/kestrun-no-server");
        qputenv("HOME", home_.path().toUtf8());
    }

private:
    QTemporaryDir home_;
};
