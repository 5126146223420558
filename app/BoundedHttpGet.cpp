/*
 * Runs one bounded HTTP GET over a raw QTcpSocket. get starts the whole-exchange timer and calls
 * request, which opens a socket to the server or proxy. onConnected writes the request, and
 * onReadyRead feeds bytes to a fresh HttpResponseParser. onResponse follows same-origin redirects
 * through request again, or finishes. Every end, the two timers included, goes through finish,
 * which empties done_ so the callback runs once and later signals are ignored.
 */
#include "app/BoundedHttpGet.h"

#include <QNetworkProxy>
#include <QTcpSocket>

#include <utility>

namespace {

// The socket holds at most this much of what the server sent before it is
// taken: the rest waits in the system's socket buffer.
constexpr qint64 kReadBufferBytes = 16384;

// 300 and 304 are not followed, so they end as a failing status.
bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port(80) == b.port(80);
}

}  // namespace

BoundedHttpGet::BoundedHttpGet(Limits limits, ProxyEnvironment proxies, QObject* parent)
    : QObject(parent), limits_(limits), proxies_(std::move(proxies)) {
    silence_.setSingleShot(true);
    exchange_.setSingleShot(true);
    // Both timers end through finish, which does nothing once the callback has run.
    connect(&silence_, &QTimer::timeout, this, [this] { finish(nullptr, QStringLiteral("the server fell silent")); });
    connect(&exchange_, &QTimer::timeout, this, [this] { finish(nullptr, QStringLiteral("the exchange took too long")); });
}

BoundedHttpGet::~BoundedHttpGet() = default;

void BoundedHttpGet::get(const QUrl& url, Done done) {
    done_ = std::move(done);
    origin_ = url;
    // Reset on each get, so a reused object starts with the full redirect allowance.
    redirectsLeft_ = limits_.redirects;
    // One exchange timer spans all redirects; the silence timer restarts on each request and each
    // read.
    exchange_.start(limits_.exchange);
    request(url);
}

void BoundedHttpGet::request(const QUrl& url) {
    // Each redirect gets a new socket; the old one's signals are cut first.
    dropSocket();
    // Only plain http with a host goes on; https or an address without a host fails here, for a
    // redirect target as well.
    if (url.scheme() != QLatin1String("http") || url.host().isEmpty()) {
        finish(nullptr, QStringLiteral("not a plain HTTP address"));
        return;
    }
    const HttpRoute route = httpRouteFor(url, proxies_);
    if (!route.unusable.isEmpty()) {
        finish(nullptr, route.unusable);
        return;
    }
    url_ = url;
    proxy_ = route.proxy;
    // A fresh parser for each request, so a redirect response's headers do not count against the
    // next one's limits.
    parser_ = std::make_unique<HttpResponseParser>(limits_.headerBytes, limits_.bodyBytes);
    socket_ = new QTcpSocket(this);
    // NoProxy keeps Qt's application proxy out; the route is chosen by httpRouteFor alone.
    socket_->setProxy(QNetworkProxy::NoProxy);
    socket_->setReadBufferSize(kReadBufferBytes);
    connect(socket_, &QTcpSocket::connected, this, &BoundedHttpGet::onConnected);
    connect(socket_, &QTcpSocket::readyRead, this, &BoundedHttpGet::onReadyRead);
    connect(socket_, &QTcpSocket::disconnected, this, &BoundedHttpGet::onClosed);
    connect(socket_, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A server closing is the normal end of a Connection: close response, handled as the
        // disconnected signal is.
        if (error == QAbstractSocket::RemoteHostClosedError)
            onClosed();
        else
            finish(nullptr, socket_->errorString());
    });
    silence_.start(limits_.silence);
    if (proxy_)
        socket_->connectToHost(proxy_->host, proxy_->port);
    else
        socket_->connectToHost(url.host(), quint16(url.port(80)));
}

void BoundedHttpGet::onConnected() {
    QByteArray target = url_.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url_.hasQuery())
        target += '?' + url_.query(QUrl::FullyEncoded).toLatin1();
    // The Host value keeps a port the address names and drops any user info.
    const QByteArray host = url_.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1();
    QByteArray request;
    if (proxy_) {
        // A proxy is asked for the whole address.
        request = "GET http://" + host + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
        if (!proxy_->authorization.isEmpty())
            request += "Proxy-Authorization: " + proxy_->authorization + "\r\n";
    } else {
        request = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    }
    // Connection: close, so the server ends the connection after the response.
    socket_->write(request + "Connection: close\r\n\r\n");
    // Restarted so the wait for the first reply byte gets a full silence period.
    silence_.start(limits_.silence);
}

void BoundedHttpGet::onReadyRead() {
    QTcpSocket* socket = socket_;
    // Reading stops once the parser is done or has failed; bytes after that are left unread.
    while (socket->bytesAvailable() > 0 && parser_->progress() == HttpResponseParser::Progress::NeedMore) {
        // Each chunk restarts the silence timer, so only a pause trips it, not a slow but steady
        // server.
        silence_.start(limits_.silence);
        parser_->feed(socket->read(kReadBufferBytes));
    }
    if (parser_->progress() != HttpResponseParser::Progress::NeedMore)
        onResponse();
}

void BoundedHttpGet::onClosed() {
    // A close after the exchange has finished is ignored.
    if (!done_)
        return;
    // Bytes still buffered at the close are parsed first; only when the parser still needs more is
    // the close itself passed on.
    if (socket_->bytesAvailable() > 0) {
        onReadyRead();
        if (!done_ || parser_->progress() != HttpResponseParser::Progress::NeedMore)
            return;
    }
    // Lets the parser settle on the end of the stream before the response is judged.
    parser_->connectionClosed();
    onResponse();
}

void BoundedHttpGet::onResponse() {
    if (parser_->progress() == HttpResponseParser::Progress::Failed) {
        finish(nullptr, parser_->error());
        return;
    }
    const int status = parser_->status();
    if (isRedirect(status)) {
        // Location is resolved against the current address, so a relative one stays on this
        // server.
        const QUrl target = url_.resolved(QUrl(QString::fromLatin1(parser_->header("Location"))));
        if (!sameOrigin(target, origin_))
            finish(nullptr, QStringLiteral("redirected to another server"));
        else if (redirectsLeft_-- <= 0)
            finish(nullptr, QStringLiteral("too many redirects"));
        else
            request(target);
        return;
    }
    if (status < 200 || status > 299) {
        finish(nullptr, QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    // The reply lives in this frame; the callback's pointer is valid only during the call.
    const Reply reply{url_, status, parser_->headers(), parser_->body()};
    finish(&reply, {});
}

void BoundedHttpGet::dropSocket() {
    if (!socket_)
        return;
    // Disconnected first, so the signals abort may raise no longer reach the handlers.
    socket_->disconnect(this);
    socket_->abort();
    // deleteLater, as this can run inside one of the socket's own signals.
    socket_->deleteLater();
    socket_ = nullptr;
}

void BoundedHttpGet::finish(const Reply* reply, const QString& error) {
    if (!done_)
        return;
    silence_.stop();
    exchange_.stop();
    dropSocket();
    // done_ is emptied before the callback runs, so any later finish returns early and the
    // callback may call get again.
    std::exchange(done_, {})(reply, error);
}
