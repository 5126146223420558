#include "app/HttpProxy.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

namespace {

HttpProxy proxyAt(const char* host, quint16 port, QByteArray authorization = {}) {
    return {QString::fromLatin1(host), port, std::move(authorization)};
}

TEST(HttpProxy, TheProxySettingNamesTheProxy) {
    const struct {
        const char* setting;
        std::optional<HttpProxy> proxy;  // none: the setting cannot be used
    } cases[] = {
        {"http://proxy.lan:3128", proxyAt("proxy.lan", 3128)},
        {"proxy.lan:3128", proxyAt("proxy.lan", 3128)},
        {"http://proxy.lan", proxyAt("proxy.lan", 80)},
        {"http://proxy.lan:3128/", proxyAt("proxy.lan", 3128)},
        {"HTTP://Proxy.LAN:3128", proxyAt("proxy.lan", 3128)},
        {"http://[::1]:3128", proxyAt("::1", 3128)},
        {"http://user:s%40cret@proxy.lan:3128", proxyAt("proxy.lan", 3128, "Basic dXNlcjpzQGNyZXQ=")},
        {"http://user@proxy.lan:3128", proxyAt("proxy.lan", 3128, "Basic dXNlcjo=")},
        {"socks5://user:secret@proxy.lan:1080", std::nullopt},
        {"https://proxy.lan:443", std::nullopt},
        {"http://:3128", std::nullopt},
        {"http://proxy.lan:0", std::nullopt},
        {"http://proxy.lan:99999", std::nullopt},
        {"http://proxy lan:3128", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const QUrl address(QStringLiteral("http://kestrun.example.org/version"));
        const HttpRoute route = httpRouteFor(address, {QString::fromLatin1(c.setting), {}});
        EXPECT_EQ(route.proxy, c.proxy);
        EXPECT_EQ(route.unusable.isEmpty(), c.proxy.has_value()) << route.unusable.toStdString();
        EXPECT_FALSE(route.unusable.contains(QLatin1String("secret")));
    }
}

TEST(HttpProxy, NoProxyNamesTheHostsReachedStraight) {
    const struct {
        const char* noProxy;
        const char* address;
        bool straight;
    } cases[] = {
        {"", "http://kestrun.example.org/", false},
        {"*", "http://kestrun.example.org/", true},
        {"example.org", "http://example.org/", true},
        {"example.org", "http://kestrun.example.org/", true},
        {"example.org", "http://badexample.org/", false},
        {".example.org", "http://example.org/", true},
        {".example.org", "http://kestrun.example.org/", true},
        {"*.example.org", "http://kestrun.example.org/", true},
        {"EXAMPLE.org", "http://Kestrun.Example.ORG/", true},
        {"example.org.", "http://kestrun.example.org./", true},
        {"localhost, 127.0.0.1", "http://127.0.0.1:8080/", true},
        {"localhost,127.0.0.1", "http://localhost/", true},
        {"127.0.0.1", "http://127.0.0.2/", false},
        {"[::1]", "http://[::1]:8080/", true},
        {"a.test,,*x, ", "http://kestrun.example.org/", false},
        {"kestrun.example.org.uk", "http://kestrun.example.org/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.noProxy) + " / " + c.address);
        const HttpRoute route = httpRouteFor(QUrl(QString::fromLatin1(c.address)),
                                             {QStringLiteral("proxy.lan:3128"), QString::fromLatin1(c.noProxy)});
        EXPECT_EQ(route.proxy.has_value(), !c.straight);
        EXPECT_TRUE(route.unusable.isEmpty());
    }
}

// Each setting in small letters, or in capitals when that is unset or empty.
TEST(HttpProxy, SettingsAreReadInSmallLettersFirst) {
    const struct {
        const char* smallLetters;  // null: unset
        const char* capitals;
        const char* read;
    } cases[] = {
        {nullptr, nullptr, ""},
        {"small:1", nullptr, "small:1"},
        {nullptr, "capitals:2", "capitals:2"},
        {"small:1", "capitals:2", "small:1"},
        {"", "capitals:2", "capitals:2"},
    };
    const auto set = [](const char* name, const char* value) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.smallLetters ? c.smallLetters : "(unset)") + " / " +
                     (c.capitals ? c.capitals : "(unset)"));
        set("http_proxy", c.smallLetters);
        set("HTTP_PROXY", c.capitals);
        set("no_proxy", c.smallLetters);
        set("NO_PROXY", c.capitals);
        const ProxyEnvironment read = proxyEnvironment();
        EXPECT_EQ(read.httpProxy, QLatin1String(c.read));
        EXPECT_EQ(read.noProxy, QLatin1String(c.read));
    }
    for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"})
        qunsetenv(name);
}

// The proxy of a plain-HTTP address: http_proxy, else all_proxy, each in
// small letters or, when that is unset or empty, in capitals; https_proxy
// is for HTTPS addresses only.
TEST(HttpProxy, TheProxyIsReadFromHttpProxyElseAllProxy) {
    const char* const names[] = {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "https_proxy"};
    const struct {
        const char* values[5];  // in the order of `names`; null: unset
        const char* read;
        const char* variable;
    } cases[] = {
        {{nullptr, nullptr, nullptr, nullptr, nullptr}, "", "http_proxy"},
        {{"small:1", nullptr, nullptr, nullptr, nullptr}, "small:1", "http_proxy"},
        {{nullptr, "capitals:2", nullptr, nullptr, nullptr}, "capitals:2", "HTTP_PROXY"},
        {{"small:1", "capitals:2", nullptr, nullptr, nullptr}, "small:1", "http_proxy"},
        {{"", "capitals:2", nullptr, nullptr, nullptr}, "capitals:2", "HTTP_PROXY"},
        {{nullptr, nullptr, "socks5h://all:3", nullptr, nullptr}, "socks5h://all:3", "all_proxy"},
        {{nullptr, nullptr, nullptr, "ALL:4", nullptr}, "ALL:4", "ALL_PROXY"},
        {{nullptr, nullptr, "all:3", "ALL:4", nullptr}, "all:3", "all_proxy"},
        {{nullptr, nullptr, " ", "ALL:4", nullptr}, "ALL:4", "ALL_PROXY"},
        {{"small:1", nullptr, "all:3", nullptr, nullptr}, "small:1", "http_proxy"},
        {{nullptr, "capitals:2", "all:3", "ALL:4", nullptr}, "capitals:2", "HTTP_PROXY"},
        {{nullptr, nullptr, nullptr, nullptr, "https:5"}, "", "http_proxy"},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (std::size_t v = 0; v < std::size(names); ++v) {
            if (c.values[v])
                qputenv(names[v], c.values[v]);
            else
                qunsetenv(names[v]);
            trace += std::string(names[v]) + "=" + (c.values[v] ? c.values[v] : "(unset)") + " ";
        }
        SCOPED_TRACE(trace);
        const ProxyEnvironment read = proxyEnvironment();
        EXPECT_EQ(read.httpProxy, QLatin1String(c.read));
        EXPECT_EQ(read.proxyVariable, QLatin1String(c.variable));
    }
    for (const char* name : names)
        qunsetenv(name);
}

// A proxy that cannot be used is said with the variable it came from, so
// that the check fails rather than going around it.
TEST(HttpProxy, AnUnusableProxyNamesItsVariable) {
    const HttpRoute route = httpRouteFor(QUrl(QStringLiteral("http://kestrun.example.org/version")),
                                         {QStringLiteral("socks5h://proxy.lan:1080"), {}, QStringLiteral("ALL_PROXY")});
    EXPECT_FALSE(route.proxy.has_value());
    EXPECT_TRUE(route.unusable.contains(QLatin1String("(ALL_PROXY)"))) << route.unusable.toStdString();
}

}  // namespace
