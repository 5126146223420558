#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QUrl;

// The proxy settings of the environment for a plain-HTTP address, read as
// command-line programs read them: http_proxy, or HTTP_PROXY when that is
// unset or empty, else all_proxy or ALL_PROXY likewise (https_proxy is for
// HTTPS addresses only); no_proxy, or NO_PROXY likewise.
struct ProxyEnvironment {
    QString httpProxy;
    QString noProxy;
    QString proxyVariable = QStringLiteral("http_proxy");  // the variable httpProxy was read from
};
ProxyEnvironment proxyEnvironment();

// An HTTP proxy, asked for each page with the page's whole address.
struct HttpProxy {
    QString host;
    quint16 port = 0;
    // The Proxy-Authorization value for a user and password in the proxy's
    // address; empty without them. Never logged or shown.
    QByteArray authorization;

    bool operator==(const HttpProxy&) const = default;
};

// How a request reaches its server: straight, through a proxy, or not at all
// when the proxy setting cannot be used (a proxy of another kind than HTTP,
// or not an address), rather than around a proxy the user asked for.
struct HttpRoute {
    std::optional<HttpProxy> proxy;  // none: straight to the server
    QString unusable;  // why the proxy setting cannot be used; never quotes it, as it may hold a password
};

// The route to a plain-HTTP address: through the proxy of httpProxy (an
// http:// address or host[:port]; port 80 unless it names one) unless
// no_proxy names the address's host. no_proxy is a comma-separated list of
// host names, each also naming its subdomains, with or without a leading
// "." or "*.", and IP addresses; "*" names every host.
HttpRoute httpRouteFor(const QUrl& address, const ProxyEnvironment& environment);
