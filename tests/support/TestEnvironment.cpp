#include "TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#if defined(__SANITIZE_THREAD__)
// Under ThreadSanitizer: Qt is not built with it, and its mutexes and event
// queue hand data between threads in ways it cannot see (a queued call's
// arguments, the thread pool's jobs); those reports are not ours. The
// PulseAudio client library likewise.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\nrace:libQt6Gui.so\nrace:libQt6Widgets.so\nrace:libpulsecommon\nrace:libpulse.so\n";
}
#endif

// The runtime folder is private too (Qt wants one, owner-only, and warns on
// every start without it).
void isolateTestEnvironment(const QTemporaryDir& home) {
    const QByteArray root = home.path().toUtf8();
    QDir().mkdir(home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", root);
    qputenv("XDG_RUNTIME_DIR", root + "/run");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        qputenv("PULSE_SERVER", "unix:/nonexistent/kestrun-no-server");
    for (const char* proxySetting : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"})
        qunsetenv(proxySetting);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
