#include "LocalHttpServer.h"

#include "app/App.h"
#include "app/ProductAddresses.h"
#include "app/VersionCheck.h"
#include "app/VersionQuery.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace {

struct Recorded {
    QStringList offers;
    QStringList opened;
};

AppDialogs answering(UpdateAnswer answer, Recorded& seen) {
    AppDialogs dialogs;
    dialogs.offerUpdate = [answer, &seen](const QString& message) {
        seen.offers << message;
        return answer;
    };
    dialogs.openUrl = [&seen](const QString& address) { seen.opened << address; };
    return dialogs;
}

// Runs one check against the server and waits until it has finished, which
// must be within `within`.
void runCheck(SettingsStore& settings, const AppDialogs& dialogs, const QString& serverUrl,
              std::chrono::milliseconds transferTimeout = std::chrono::seconds(30),
              std::chrono::milliseconds exchangeLimit = std::chrono::seconds(30),
              std::chrono::milliseconds within = std::chrono::seconds(20)) {
    QPointer<VersionCheck> check = new VersionCheck(settings, dialogs, serverUrl, nullptr);
    check->transferTimeout = transferTimeout;
    check->exchangeLimit = exchangeLimit;
    check->CheckForLatestVersion(1530, QLatin1String(kProductPageUrl));
    EXPECT_TRUE(QTest::qWaitFor([&] { return check.isNull(); }, int(within.count())));
    delete check.data();
}

// The proxy settings of one test; the test main leaves none set, and none
// are left set after it.
class ProxySettings {
public:
    ProxySettings(std::initializer_list<std::pair<const char*, QString>> settings) {
        for (const auto& [name, value] : settings)
            qputenv(name, value.toUtf8());
    }
    ~ProxySettings() {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"})
            qunsetenv(name);
    }
    ProxySettings(const ProxySettings&) = delete;
    ProxySettings& operator=(const ProxySettings&) = delete;
};

// A version server whose name resolves nowhere: only a proxy can answer for it.
const QString kUnresolvableServer = QStringLiteral("http://kestrun.invalid");

TEST(VersionCheck, AsksTheServerWithTheQueryOfThisVersion) {
    LocalHttpServer server(200, "LATEST");
    SettingsStore settings;
    Recorded seen;
    runCheck(settings, answering(UpdateAnswer::Yes, seen), server.url());
    const OsVersion os = osVersionOf(QSysInfo::productVersion());
    const QString query = versionQueryFields(1530, 1, 0, 0, 0, os.major, os.minor).value();
    ASSERT_EQ(server.requestLines().size(), 1);
    EXPECT_EQ(server.requestLines().at(0), "GET /version/versionb.html?p=" + query.toLatin1() + " HTTP/1.1");
    EXPECT_TRUE(query.startsWith(QStringLiteral("1530100M")));
    EXPECT_TRUE(seen.offers.isEmpty());

    settings.lastUpdateCheckVersion = 101;
    runCheck(settings, answering(UpdateAnswer::Yes, seen), server.url());
    ASSERT_EQ(server.requestLines().size(), 2);
    EXPECT_TRUE(server.requestLines().at(1).startsWith("GET /version/versionb.html?p=1530101M"));
}

TEST(VersionCheck, RepliesAndAnswers) {
    const struct {
        const char* what;
        int status;
        QByteArray body;
        UpdateAnswer answer;
        bool offered;
        std::int64_t skipped;
        bool opened;
    } cases[] = {
        {"current", 200, "LATEST", UpdateAnswer::Yes, false, 0, false},
        {"yes", 200, "1.0.1", UpdateAnswer::Yes, true, 0, true},
        {"not now", 200, "1.0.1", UpdateAnswer::NotNow, true, 0, false},
        {"skip", 200, "1.0.1", UpdateAnswer::SkipThisVersion, true, 101, false},
        {"skip with words", 200, "1.0.10 released", UpdateAnswer::SkipThisVersion, true, 1010, false},
        {"error page", 404, "1.0.1", UpdateAnswer::Yes, false, 0, false},
        {"empty body", 200, "", UpdateAnswer::Yes, false, 0, false},
        {"web page", 200, "<!DOCTYPE html>\n<html><body>1.0.1</body></html>", UpdateAnswer::Yes, false, 0, false},
        {"link", 200, "<a href=http://example.org/>9.9.9</a>", UpdateAnswer::Yes, false, 0, false},
        {"longest reply read", 200, "1.0.1 " + QByteArray(VersionCheck::kMaxReplyBytes - 6, 'x'),
         UpdateAnswer::SkipThisVersion, true, 101, false},
        {"reply too long", 200, "1.0.1 " + QByteArray(VersionCheck::kMaxReplyBytes - 5, 'x'),
         UpdateAnswer::SkipThisVersion, false, 0, false},
        {"huge one-word reply", 200, QByteArray(20 * 1024 * 1024, '9'), UpdateAnswer::SkipThisVersion, false, 0,
         false},
    };
    for (const auto& c : cases) {
        LocalHttpServer server(c.status, c.body);
        SettingsStore settings;
        Recorded seen;
        runCheck(settings, answering(c.answer, seen), server.url());
        EXPECT_EQ(seen.offers.size(), c.offered ? 1 : 0) << c.what;
        EXPECT_EQ(settings.lastUpdateCheckVersion, c.skipped) << c.what;
        EXPECT_EQ(seen.opened, c.opened ? QStringList{QLatin1String(kProductPageUrl)} : QStringList()) << c.what;
    }
}

// A server that never answers, or one that drips its body, is given up once
// its silence or the whole exchange has taken its limit.
TEST(VersionCheck, ASilentOrDrippingServerIsGivenUpAtItsTimeLimit) {
    const struct {
        const char* what;
        LocalHttpServer::Reply reply;
    } cases[] = {{"no answer", LocalHttpServer::Reply::Nothing}, {"dripped body", LocalHttpServer::Reply::DripBody}};
    for (const auto& c : cases) {
        LocalHttpServer server(200, QByteArray(1000, '1'), c.reply);
        SettingsStore settings;
        Recorded seen;
        runCheck(settings, answering(UpdateAnswer::SkipThisVersion, seen), server.url(), std::chrono::milliseconds(300),
                 std::chrono::milliseconds(500));
        EXPECT_EQ(server.requestLines().size(), 1) << c.what;
        EXPECT_TRUE(seen.offers.isEmpty()) << c.what;
        EXPECT_EQ(settings.lastUpdateCheckVersion, 0) << c.what;
    }
}

// A server that never ends its status line, its header lines or its body is
// cut off as soon as the reply outgrows its size limits, long before the
// exchange's time limit, and the failed check shows nothing; so is an HTTP
// proxy that never ends its status line or its header lines.
TEST(VersionCheck, AnEndlessReplyIsCutOffAtItsSizeLimit) {
    const struct {
        const char* what;
        LocalHttpServer::Reply reply;
        bool proxy;  // the server stands as the http_proxy of a version server that resolves nowhere
    } cases[] = {
        {"endless status line", LocalHttpServer::Reply::EndlessStatusLine, false},
        {"endless header line", LocalHttpServer::Reply::EndlessHeaderLine, false},
        {"endless header lines", LocalHttpServer::Reply::EndlessHeaderFields, false},
        {"endless body", LocalHttpServer::Reply::EndlessBody, false},
        {"proxy: endless status line", LocalHttpServer::Reply::EndlessStatusLine, true},
        {"proxy: endless header line", LocalHttpServer::Reply::EndlessHeaderLine, true},
        {"proxy: endless header lines", LocalHttpServer::Reply::EndlessHeaderFields, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server(200, QByteArray(1000, '1'), c.reply);
        const ProxySettings proxySettings{{"http_proxy", c.proxy ? server.url() : QString()}};
        SettingsStore settings;
        Recorded seen;
        runCheck(settings, answering(UpdateAnswer::SkipThisVersion, seen), c.proxy ? kUnresolvableServer : server.url(),
                 std::chrono::seconds(30), std::chrono::seconds(30), std::chrono::seconds(5));
        EXPECT_EQ(server.requestLines().size(), 1) << c.what;
        if (c.proxy) {
            EXPECT_TRUE(server.requestLines().value(0).startsWith("GET http://kestrun.invalid/"));
        }
        EXPECT_TRUE(seen.offers.isEmpty()) << c.what;
        EXPECT_EQ(settings.lastUpdateCheckVersion, 0) << c.what;
    }
}

// The version is offered as the server wrote it, without a line end after
// it, and skipped in the form the next query carries: without leading zeros
// in its groups, so that the server is not asked about it again.
TEST(VersionCheck, AnOfferedVersionIsSkippedAsTheNextQueryCarriesIt) {
    const struct {
        QByteArray body;
        const char* offered;
    } cases[] = {{"1.0.1\r\n", "1.0.1"}, {"01.00.001", "01.00.001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered);
        LocalHttpServer server(200, c.body);
        SettingsStore settings;
        Recorded seen;
        runCheck(settings, answering(UpdateAnswer::SkipThisVersion, seen), server.url());
        EXPECT_EQ(seen.offers, QStringList{updateOfferMessage(QLatin1String(c.offered))});
        EXPECT_EQ(settings.lastUpdateCheckVersion, 101);
        runCheck(settings, answering(UpdateAnswer::SkipThisVersion, seen), server.url());
        ASSERT_EQ(server.requestLines().size(), 2);
        EXPECT_TRUE(server.requestLines().at(1).startsWith("GET /version/versionb.html?p=1530101M"))
            << server.requestLines().at(1).toStdString();
    }
}

// Redirects are followed only within the version server's own origin.
TEST(VersionCheck, RedirectsStayWithTheServer) {
    LocalHttpServer elsewhere(200, "9.9.9");
    const struct {
        const char* what;
        QByteArray location;  // relative to the server when it starts with "/"
        bool offered;
    } cases[] = {
        {"same server", "/version/moved.html", true},
        {"another server", elsewhere.url().toLatin1() + "/version/versionb.html", false},
    };
    for (const auto& c : cases) {
        LocalHttpServer server(200, "1.0.1");
        server.redirectFirstRequestTo(c.location.startsWith('/') ? server.url().toLatin1() + c.location : c.location);
        SettingsStore settings;
        Recorded seen;
        runCheck(settings, answering(UpdateAnswer::NotNow, seen), server.url());
        EXPECT_EQ(seen.offers.size(), c.offered ? 1 : 0) << c.what;
        if (c.offered) {
            EXPECT_EQ(seen.offers.value(0), updateOfferMessage(QStringLiteral("1.0.1"))) << c.what;
        }
    }
    EXPECT_TRUE(elsewhere.requestLines().isEmpty()) << "the other server is never asked";
}

// The offer shows the server's word as it is: never as a link or markup.
TEST(VersionCheck, TheOfferIsPlainText) {
    std::optional<Qt::TextFormat> format;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("Not Now"))
                button->click();
    });
    EXPECT_EQ(desktopDialogs().offerUpdate(updateOfferMessage(QStringLiteral("<b>1.0.1</b>"))), UpdateAnswer::NotNow);
    EXPECT_EQ(format, Qt::PlainText);
}

// Behind an HTTP proxy the check asks the proxy for the whole address in
// plain HTTP, never for a tunnel, and offers what the proxy answers; a user
// and password in the proxy's address go to the proxy as its authorization.
TEST(VersionCheck, AnHttpProxyIsAskedForTheWholeAddressInPlainHttp) {
    const struct {
        const char* variable;
        const char* userInfo;
        QByteArray authorization;  // the Proxy-Authorization line expected, if any
    } cases[] = {
        {"http_proxy", "", {}},
        {"HTTP_PROXY", "", {}},
        {"http_proxy", "user:s%40cret@", "Proxy-Authorization: Basic dXNlcjpzQGNyZXQ=\r\n"},
    };
    const OsVersion os = osVersionOf(QSysInfo::productVersion());
    const QByteArray query = versionQueryFields(1530, 1, 0, 0, 0, os.major, os.minor).value().toLatin1();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " " + c.userInfo);
        LocalHttpServer proxy(200, "1.0.1");
        const ProxySettings settings{
            {c.variable, proxy.url().replace(QLatin1String("://"), QLatin1String("://") + QLatin1String(c.userInfo))}};
        SettingsStore store;
        Recorded seen;
        runCheck(store, answering(UpdateAnswer::NotNow, seen), kUnresolvableServer);
        ASSERT_EQ(proxy.requestHeads().size(), 1);
        const QByteArray head = proxy.requestHeads().at(0);
        EXPECT_EQ(proxy.requestLines().at(0).toStdString(),
                  "GET http://kestrun.invalid/version/versionb.html?p=" + query.toStdString() + " HTTP/1.1");
        EXPECT_TRUE(head.contains("\r\nHost: kestrun.invalid\r\n")) << head.toStdString();
        EXPECT_EQ(head.contains("Proxy-Authorization:"), !c.authorization.isEmpty()) << head.toStdString();
        if (!c.authorization.isEmpty()) {
            EXPECT_TRUE(head.contains("\r\n" + c.authorization)) << head.toStdString();
        }
        EXPECT_EQ(seen.offers, QStringList{updateOfferMessage(QStringLiteral("1.0.1"))});
    }
}

// no_proxy names the hosts asked straight; a proxy setting that cannot be
// used makes the check fail rather than go around the proxy.
TEST(VersionCheck, TheProxySettingsChooseTheWay) {
    enum class Asked { Server, Proxy, Nobody };
    const struct {
        const char* httpProxy;  // %1: the proxy's port
        const char* noProxy;
        Asked asked;
    } cases[] = {
        {"", "", Asked::Server},
        {"http://127.0.0.1:%1", "", Asked::Proxy},
        {"http://127.0.0.1:%1", "127.0.0.1", Asked::Server},
        {"http://127.0.0.1:%1", "localhost, 127.0.0.1", Asked::Server},
        {"http://127.0.0.1:%1", "*", Asked::Server},
        {"http://127.0.0.1:%1", "example.org", Asked::Proxy},
        {"socks5://127.0.0.1:%1", "", Asked::Nobody},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.httpProxy) + " / " + c.noProxy);
        LocalHttpServer server(200, "1.0.1");
        LocalHttpServer proxy(200, "9.9.9");
        const QString proxyPort = proxy.url().section(QLatin1Char(':'), -1);
        const ProxySettings settings{{"http_proxy", QString::fromLatin1(c.httpProxy).arg(proxyPort)},
                                     {"NO_PROXY", QString::fromLatin1(c.noProxy)}};
        SettingsStore store;
        Recorded seen;
        runCheck(store, answering(UpdateAnswer::NotNow, seen), server.url());
        EXPECT_EQ(server.requestLines().size(), c.asked == Asked::Server ? 1 : 0);
        EXPECT_EQ(proxy.requestLines().size(), c.asked == Asked::Proxy ? 1 : 0);
        if (c.asked == Asked::Server) {
            EXPECT_TRUE(server.requestLines().value(0).startsWith("GET /version/versionb.html?p="));
        }
        const QStringList offered = c.asked == Asked::Server  ? QStringList{updateOfferMessage(QStringLiteral("1.0.1"))}
                                    : c.asked == Asked::Proxy ? QStringList{updateOfferMessage(QStringLiteral("9.9.9"))}
                                                              : QStringList{};
        EXPECT_EQ(seen.offers, offered);
    }
}

TEST(VersionCheck, AnUnreachableServerShowsNothing) {
    quint16 port = 0;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    SettingsStore settings;
    Recorded seen;
    runCheck(settings, answering(UpdateAnswer::SkipThisVersion, seen), QStringLiteral("http://127.0.0.1:%1").arg(port));
    EXPECT_TRUE(seen.offers.isEmpty());
    EXPECT_EQ(settings.lastUpdateCheckVersion, 0);
}

}  // namespace
