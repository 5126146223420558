#pragma once

#include "app/HttpResponseParser.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class QTcpSocket;

// One HTTP GET over plain HTTP/1.1 with hard limits on all that the server
// sends: its status line and headers, its body, the redirects it asks for,
// its silences and the whole exchange. Qt's network access manager keeps
// whatever headers a server sends, so a server that never ends them would
// take memory without bound; this client keeps at most its limits.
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

    BoundedHttpGet(Limits limits, QObject* parent);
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
    Done done_;
    QUrl origin_;
    QUrl url_;
    int redirectsLeft_ = 0;
    QTcpSocket* socket_ = nullptr;
    std::unique_ptr<HttpResponseParser> parser_;
    QTimer silence_;
    QTimer exchange_;
};
