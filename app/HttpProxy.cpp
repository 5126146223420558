/*
 * Reads the proxy variables of the environment and decides, for each address, whether a plain-HTTP
 * request goes straight, through an HTTP proxy with optional Basic credentials, or nowhere.
 * proxyEnvironment takes the first non-empty variable of each family and records which one it was,
 * so messages can name it without quoting its value. httpRouteFor checks no_proxy first, then
 * parses the proxy setting strictly.
 */
#include "app/HttpProxy.h"

#include <QUrl>

#include <initializer_list>
#include <utility>

namespace {

constexpr int kHttpPort = 80;

// The first of the variables that is set and not empty, with its name.
std::pair<QString, QString> firstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // A value of only whitespace counts as unset.
        const QString value = qEnvironmentVariable(name).trimmed();
        if (!value.isEmpty())
            return {value, QString::fromLatin1(name)};
    }
    return {};
}

// A host as the comparison takes it: small letters, an IPv6 address without
// its brackets, a name without its final dot.
QString comparableHost(QString host) {
    host = host.trimmed().toLower();
    // Brackets come off only as a pair: [::1] becomes ::1.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    // Every final dot goes, so example.org. and example.org compare equal.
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
        // *.example.org becomes .example.org, whose leading dots the loop strips, so both name
        // example.org and its subdomains.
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

HttpRoute cannotUse(const char* why, const QString& variable) {
    // The reason names only the variable, never its value.
    return {std::nullopt, QString::fromLatin1(why).arg(variable)};
}

}  // namespace

ProxyEnvironment proxyEnvironment() {
    const auto [proxy, variable] = firstSet({"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"});
    ProxyEnvironment environment{proxy, firstSet({"no_proxy", "NO_PROXY"}).first};
    // proxyVariable keeps its default when no proxy variable was set.
    if (!variable.isEmpty())
        environment.proxyVariable = variable;
    return environment;
}

HttpRoute httpRouteFor(const QUrl& address, const ProxyEnvironment& environment) {
    // No proxy set, or the host is named in no_proxy: the empty route goes straight to the server.
    if (environment.httpProxy.isEmpty() || namedByNoProxy(address.host(), environment.noProxy))
        return {};
    QString setting = environment.httpProxy;
    if (!setting.contains(QLatin1String("://")))
        setting.prepend(QLatin1String("http://"));
    const QUrl proxyAddress(setting, QUrl::StrictMode);
    // Strict parsing refuses malformed settings, and a socks or https scheme is refused rather
    // than bypassed.
    if (!proxyAddress.isValid() || proxyAddress.scheme() != QLatin1String("http"))
        return cannotUse("the proxy setting (%1) is not the address of an HTTP proxy", environment.proxyVariable);
    const int port = proxyAddress.port(kHttpPort);
    if (proxyAddress.host().isEmpty() || port <= 0)
        return cannotUse("the proxy setting (%1) names no host and port", environment.proxyVariable);
    HttpProxy proxy{proxyAddress.host(), quint16(port), {}};
    if (!proxyAddress.userName().isEmpty()) {
        const QString credentials = proxyAddress.userName(QUrl::FullyDecoded) + QLatin1Char(':') +
                                    proxyAddress.password(QUrl::FullyDecoded);
        // The decoded user:password, encoded in UTF-8 and then base64.
        proxy.authorization = "Basic " + credentials.toUtf8().toBase64();
    }
    return {proxy, {}};
}
