// The application object of a test program: the application's own for the
// programs of the top floor, a widget application for those of ui/ and
// reference/, a GUI application without widgets below them.
#if defined(KESTRUN_TEST_APP)
#include "TestApp.h"
#include "app/App.h"
using TestApplication = App;
App& testApp() { return static_cast<App&>(*QCoreApplication::instance()); }
#elif defined(KESTRUN_TEST_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test process gets a home and data folders of its own, so tests never
// touch the user's settings or logs, and parallel test processes never share
// (and remove) each other's files. No test reaches the machine's sound server,
// nor goes through the machine's HTTP proxy.
// The runtime folder is private too (Qt wants one, owner-only, and warns
// on every start without it).
void isolateEnvironment(const QTemporaryDir& home) {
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

}  // namespace

#if defined(__SANITIZE_THREAD__)
// Under ThreadSanitizer: Qt is not built with it, and its mutexes and event
// queue hand data between threads in ways it cannot see (a queued call's
// arguments, the thread pool's jobs); those reports are not ours. The
// PulseAudio client library likewise.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\nrace:libQt6Gui.so\nrace:libQt6Widgets.so\nrace:libpulsecommon\nrace:libpulse.so\n";
}
#endif

int main(int argc, char** argv) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kestrun-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    isolateEnvironment(home);
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
