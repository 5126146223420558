// Peak memory of the update check against a version server that never ends
// its reply: an endless header line (at about 100 Mbit/s and as fast as
// loopback goes), an endless stream of header lines, an endless status line
// and an endless body; then against an HTTP proxy (http_proxy) that never
// ends its header or its status line. The server or proxy runs on a thread
// of its own on 127.0.0.1.
// For each case: how long the check took to give up, how much the server
// got out meanwhile, and the check's peak resident memory above the idle
// application's (the peak is reset between cases; the server keeps at most
// about 64 KB of its own queued).
// Target: under 20 MB above the idle application in every case.
//   bench_update_check_memory [exchange limit in seconds, default 30]
#include "app/ProductAddresses.h"
#include "app/VersionCheck.h"
#include "bench/HeadlessHome.h"
#include "settings/SettingsStore.h"
#include "tests/menus/LocalHttpServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// The "VmRSS" or "VmHWM" line of /proc/self/status, in megabytes.
double statusMegabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Makes the current resident size the new peak.
void resetPeak() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// A server on a thread of its own, so that it sends as fast as the check takes.
class ServerThread {
public:
    ServerThread(LocalHttpServer::Reply reply, qint64 bytesPerSecond) {
        thread_.reset(QThread::create([this, reply, bytesPerSecond] {
            LocalHttpServer server(200, "1", reply);
            server.throttleTo(bytesPerSecond);
            url_ = server.url();
            server_ = &server;
            ready_ = true;
            QEventLoop loop;
            QObject::connect(QThread::currentThread(), &QThread::finished, &loop, &QEventLoop::quit);
            while (!stop_)
                loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
            server_ = nullptr;
        }));
        thread_->start();
        while (!ready_)
            QThread::msleep(1);
    }
    ~ServerThread() {
        stop_ = true;
        thread_->wait();
    }
    QString url() const { return url_; }
    qint64 bytesSent() const { return server_.load()->endlessBytesSent(); }

private:
    std::unique_ptr<QThread> thread_;
    QString url_;
    std::atomic<LocalHttpServer*> server_{nullptr};
    std::atomic<bool> ready_{false};
    std::atomic<bool> stop_{false};
};

}  // namespace

int main(int argc, char** argv) {
    HeadlessHome home;
    QApplication app(argc, argv);
    const std::chrono::seconds limit(argc > 1 ? std::atoi(argv[1]) : 30);
    const struct {
        const char* name;
        LocalHttpServer::Reply reply;
        qint64 bytesPerSecond;
        bool proxy;  // the server stands as the http_proxy of an address that resolves nowhere
    } cases[] = {
        {"endless header line, 100 Mbit/s", LocalHttpServer::Reply::EndlessHeaderLine, 12'500'000, false},
        {"endless header line, loopback speed", LocalHttpServer::Reply::EndlessHeaderLine, 0, false},
        {"endless stream of header lines", LocalHttpServer::Reply::EndlessHeaderFields, 0, false},
        {"endless status line", LocalHttpServer::Reply::EndlessStatusLine, 0, false},
        {"endless body", LocalHttpServer::Reply::EndlessBody, 0, false},
        {"proxy: endless header line", LocalHttpServer::Reply::EndlessHeaderLine, 0, true},
        {"proxy: endless stream of header lines", LocalHttpServer::Reply::EndlessHeaderFields, 0, true},
        {"proxy: endless status line", LocalHttpServer::Reply::EndlessStatusLine, 0, true},
    };
    // Only the cases below set a proxy, whatever the machine's settings.
    for (const char* proxySetting : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"})
        qunsetenv(proxySetting);
    std::printf("%-38s %10s %14s %16s\n", "server", "given up", "server sent", "peak above idle");
    for (const auto& c : cases) {
        ServerThread server(c.reply, c.bytesPerSecond);
        SettingsStore settings;
        AppDialogs dialogs;
        dialogs.offerUpdate = [](const QString&) { return UpdateAnswer::NotNow; };
        dialogs.openUrl = [](const QString&) {};
        app.processEvents();
        const double idle = statusMegabytes("VmRSS:");
        resetPeak();
        QElapsedTimer clock;
        clock.start();
        if (c.proxy)
            qputenv("http_proxy", server.url().toUtf8());
        else
            qunsetenv("http_proxy");
        const QString versionServer = c.proxy ? QStringLiteral("http://kestrun.invalid") : server.url();
        QPointer<VersionCheck> check = new VersionCheck(settings, dialogs, versionServer, nullptr);
        check->exchangeLimit = limit;
        check->CheckForLatestVersion(1530, QLatin1String(kProductPageUrl));
        while (!check.isNull() && clock.elapsed() < (limit.count() + 30) * 1000)
            app.processEvents(QEventLoop::AllEvents, 10);
        const double seconds = double(clock.elapsed()) / 1000.0;
        const double peak = statusMegabytes("VmHWM:");
        std::printf("%-38s %9.2fs %11.1f MB %13.1f MB%s\n", c.name, seconds, double(server.bytesSent()) / 1e6,
                    peak - idle, check.isNull() ? "" : "  (still running)");
        std::fflush(stdout);
        delete check.data();
        // What the check's network machinery frees after the check has gone.
        for (int i = 0; i < 100; ++i)
            app.processEvents(QEventLoop::AllEvents, 10);
    }
    return 0;
}
