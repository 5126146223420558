#include "app/HttpProxy.h"

#include <QUrl>

namespace {

constexpr int kHttpPort = 80;

QString variable(const char* smallLetters, const char* capitals) {
    const QString value = qEnvironmentVariable(smallLetters).trimmed();
    return value.isEmpty() ? qEnvironmentVariable(capitals).trimmed() : value;
}

// A host as the comparison takes it: small letters, an IPv6 address without
// its brackets, a name without its final dot.
QString comparableHost(QString host) {
    host = host.trimmed().toLower();
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    return host;
}

bool namedByNoProxy(const QString& host, const QString& noProxy) {
    const QString target = comparableHost(host);
    for (QString entry : noProxy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        if (entry == QLatin1String("*"))
            return true;
        if (entry.startsWith(QLatin1String("*.")))
            entry.remove(0, 1);
        while (entry.startsWith(QLatin1Char('.')))
            entry.remove(0, 1);
        entry = comparableHost(entry);
        if (!entry.isEmpty() && (target == entry || target.endsWith(QLatin1Char('.') + entry)))
            return true;
    }
    return false;
}

HttpRoute cannotUse(const char* why) { return {std::nullopt, QString::fromLatin1(why)}; }

}  // namespace

ProxyEnvironment proxyEnvironment() { return {variable("http_proxy", "HTTP_PROXY"), variable("no_proxy", "NO_PROXY")}; }

HttpRoute httpRouteFor(const QUrl& address, const ProxyEnvironment& environment) {
    if (environment.httpProxy.isEmpty() || namedByNoProxy(address.host(), environment.noProxy))
        return {};
    QString setting = environment.httpProxy;
    if (!setting.contains(QLatin1String("://")))
        setting.prepend(QLatin1String("http://"));
    const QUrl proxyAddress(setting, QUrl::StrictMode);
    if (!proxyAddress.isValid() || proxyAddress.scheme() != QLatin1String("http"))
        return cannotUse("the proxy setting (http_proxy) is not the address of an HTTP proxy");
    const int port = proxyAddress.port(kHttpPort);
    if (proxyAddress.host().isEmpty() || port <= 0)
        return cannotUse("the proxy setting (http_proxy) names no host and port");
    HttpProxy proxy{proxyAddress.host(), quint16(port), {}};
    if (!proxyAddress.userName().isEmpty()) {
        const QString credentials = proxyAddress.userName(QUrl::FullyDecoded) + QLatin1Char(':') +
                                    proxyAddress.password(QUrl::FullyDecoded);
        proxy.authorization = "Basic " + credentials.toUtf8().toBase64();
    }
    return {proxy, {}};
}
