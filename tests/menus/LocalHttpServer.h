#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// A one-page HTTP server on 127.0.0.1 for the update check: it answers every
// request with the same status and body and keeps the request lines it saw.
class LocalHttpServer : public QObject {
public:
    LocalHttpServer(int status, QByteArray body) : status_(status), body_(std::move(body)) {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    const QList<QByteArray>& requestLines() const { return requestLines_; }

private:
    void Answer(QTcpSocket* socket) {
        QByteArray& pending = pending_[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        requestLines_ << pending.left(pending.indexOf("\r\n"));
        const QByteArray reason = status_ == 200 ? "OK" : "Not Found";
        socket->write("HTTP/1.1 " + QByteArray::number(status_) + " " + reason +
                      "\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    int status_;
    QByteArray body_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QList<QByteArray> requestLines_;
};
