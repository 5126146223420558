#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>

// A one-page HTTP server on 127.0.0.1 for the update check: it answers every
// request with the same status and body and keeps the requests it saw. As
// the http_proxy of a test it stands for a proxy that answers for the server.
// It can also misbehave: send a body, a status line, a header line or header
// fields that never end, drip its body one byte at a time, never answer at
// all, or send its first answer as a redirect.
class LocalHttpServer : public QObject {
public:
    enum class Reply { Page, EndlessBody, EndlessStatusLine, EndlessHeaderLine, EndlessHeaderFields, DripBody, Nothing };

    LocalHttpServer(int status, QByteArray body, Reply reply = Reply::Page)
        : status_(status), body_(std::move(body)), reply_(reply) {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    const QList<QByteArray>& requestLines() const { return requestLines_; }
    // Each request's lines up to the blank line that ends them.
    const QList<QByteArray>& requestHeads() const { return requestHeads_; }
    // What has gone out of what never ends; readable from any thread.
    qint64 endlessBytesSent() const { return endlessBytesSent_; }
    // The first request is answered with "302 Found" and this location.
    void redirectFirstRequestTo(QByteArray location) { redirect_ = std::move(location); }
    // What never ends is sent at about this rate rather than as fast as the
    // client takes it.
    void throttleTo(qint64 bytesPerSecond) { bytesPerSecond_ = bytesPerSecond; }

private:
    void Answer(QTcpSocket* socket) {
        if (answered_.contains(socket))
            return;
        QByteArray& pending = pending_[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        requestLines_ << pending.left(pending.indexOf("\r\n"));
        requestHeads_ << pending.left(pending.indexOf("\r\n\r\n") + 2);
        pending_.remove(socket);
        answered_.insert(socket);
        if (!redirect_.isEmpty()) {
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + std::exchange(redirect_, {}) +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        const QByteArray reason = status_ == 200 ? "OK" : "Not Found";
        const QByteArray openEnded = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
        switch (reply_) {
        case Reply::Page:
            socket->write("HTTP/1.1 " + QByteArray::number(status_) + " " + reason +
                          "\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                          QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
            socket->disconnectFromHost();
            break;
        case Reply::EndlessBody:  // no length: the body goes on
            SendWithoutEnd(socket, openEnded, body_);
            break;
        case Reply::EndlessStatusLine:
            SendWithoutEnd(socket, "HTTP/1.1 200 ", QByteArray(1000, 'x'));
            break;
        case Reply::EndlessHeaderLine:
            SendWithoutEnd(socket, "HTTP/1.1 200 OK\r\nX-Long: ", QByteArray(1000, 'x'));
            break;
        case Reply::EndlessHeaderFields:
            SendWithoutEnd(socket, "HTTP/1.1 200 OK\r\n", QByteArray("X-Field: value\r\n").repeated(64));
            break;
        case Reply::DripBody: {
            socket->write(openEnded);
            auto* drip = new QTimer(socket);
            connect(drip, &QTimer::timeout, socket, [socket, byte = body_.left(1)] { socket->write(byte); });
            drip->start(50);
            break;
        }
        case Reply::Nothing:
            break;
        }
    }

    // Sends the start, then keeps copies of the repeated part queued for as
    // long as the client takes them: about 64 KB at a time, or about bytesPerSecond_ when
    // throttled. The server's own queue stays small whatever the client does.
    void SendWithoutEnd(QTcpSocket* socket, const QByteArray& start, const QByteArray& repeated) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 bytes) { endlessBytesSent_ += bytes; });
        socket->write(start);
        const qint64 batch = bytesPerSecond_ > 0 ? bytesPerSecond_ / 100 : 65536;
        const auto topUp = [socket, repeated, batch] {
            for (qint64 sent = 0; sent < batch && socket->bytesToWrite() < batch; sent += repeated.size())
                socket->write(repeated);
        };
        topUp();
        if (bytesPerSecond_ > 0) {
            auto* pace = new QTimer(socket);
            connect(pace, &QTimer::timeout, socket, topUp);
            pace->start(10);
        } else {
            connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
        }
    }

    QTcpServer server_;
    int status_;
    QByteArray body_;
    Reply reply_;
    QByteArray redirect_;
    qint64 bytesPerSecond_ = 0;
    QHash<QTcpSocket*, QByteArray> pending_;
    QSet<QTcpSocket*> answered_;
    QList<QByteArray> requestLines_;
    QList<QByteArray> requestHeads_;
    std::atomic<qint64> endlessBytesSent_{0};
};
