#pragma once

#include "app/HttpProxy.h"
#include "app/HttpResponseParser.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

// One HTTP GET over plain HTTP/1.1 with hard limits on all that the server
// sends: its status line and headers, its body, the redirects it asks for,
// its silences and the whole exchange. Qt's network access manager keeps
// whatever headers a server sends, so a server that never ends them would
// take memory without bound; this client keeps at most its limits. Through
// an HTTP proxy it asks the proxy for the whole address in plain HTTP, as
// every HTTP proxy serves it, and reads the proxy's reply under the same
// limits; Qt's own proxy code, which would ask for a tunnel and read the
// proxy's answer without bound, is never used.
class BoundedHttpGet : public QObject {
public:
    struct Limits {
        qsizetype headerBytes = 8192;  // status line and header fields of one response
        qsizetype bodyBytes = 4096;
        int redirects = 5;  // followed only within the first address's origin
        std::chrono::milliseconds silence{30000};  // without a byte from the server
        std::chrono::milliseconds exchange{30000};
    };
    struct Reply {
        QUrl url;  // the address that answered, after redirects
        int status = 0;
        QList<HttpResponseParser::Header> headers;
        QByteArray body;
    };
    // Called once: with the reply of a 2xx response read whole within the
    // limits, or with why the exchange failed.
    using Done = std::function<void(const Reply* reply, const QString& error)>;

    // proxies: the proxy settings that choose each request's route.
    BoundedHttpGet(Limits limits, ProxyEnvironment proxies, QObject* parent);
    ~BoundedHttpGet() override;

    void get(const QUrl& url, Done done);

private:
    void request(const QUrl& url);
    void onConnected();
    void onReadyRead();
    void onClosed();
    void onResponse();
    void dropSocket();
    void finish(const Reply* reply, const QString& error);

    Limits limits_;
    ProxyEnvironment proxies_;
    Done done_;
    QUrl origin_;
    QUrl url_;
    std::optional<HttpProxy> proxy_;  // of the request under way
    int redirectsLeft_ = 0;
    QTcpSocket* socket_ = nullptr;
    std::unique_ptr<HttpResponseParser> parser_;
    QTimer silence_;
    QTimer exchange_;
};
