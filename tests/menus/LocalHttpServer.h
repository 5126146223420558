#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

// A one-page HTTP server on 127.0.0.1 for the update check: it answers every
// request with the same status and body and keeps the request lines it saw.
// It can also send a body that never ends, or never answer at all.
class LocalHttpServer : public QObject {
public:
    enum class Reply { Page, EndlessBody, Nothing };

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

private:
    void Answer(QTcpSocket* socket) {
        if (answered_.contains(socket))
            return;
        QByteArray& pending = pending_[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        requestLines_ << pending.left(pending.indexOf("\r\n"));
        pending_.remove(socket);
        answered_.insert(socket);
        const QByteArray reason = status_ == 200 ? "OK" : "Not Found";
        switch (reply_) {
        case Reply::Page:
            socket->write("HTTP/1.1 " + QByteArray::number(status_) + " " + reason +
                          "\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                          QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
            socket->disconnectFromHost();
            break;
        case Reply::EndlessBody:
            // No length: the body goes on, one more piece each time the last one is out.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + body_);
            connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
                if (socket->bytesToWrite() == 0)
                    socket->write(body_);
            });
            break;
        case Reply::Nothing:
            break;
        }
    }

    QTcpServer server_;
    int status_;
    QByteArray body_;
    Reply reply_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QSet<QTcpSocket*> answered_;
    QList<QByteArray> requestLines_;
};
