#include "app/VersionCheck.h"

#include "app/BoundedHttpGet.h"
#include "app/HttpProxy.h"
#include "app/VersionQuery.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QUrl>
#include <QVersionNumber>

VersionCheck::VersionCheck(SettingsStore& settings, AppDialogs dialogs, QString serverUrl, QObject* parent)
    : QObject(parent), settings_(settings), dialogs_(std::move(dialogs)), serverUrl_(std::move(serverUrl)) {}

void VersionCheck::CheckForLatestVersion(int programNumberValue, const QString& downloadPage) {
    const QVersionNumber ours = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    const OsVersion os = osVersionOf(QSysInfo::productVersion());
    const VersionQueryFields fields = versionQueryFields(programNumberValue, ours.majorVersion(),
                                                         ours.minorVersion(), ours.microVersion(),
                                                         settings_.lastUpdateCheckVersion, os.major, os.minor);
    OS = fields.os;
    osVersion = fields.osVersion;
    downloadUrl = downloadPage;
    version = fields.version;
    programNumber = fields.programNumber;

    // The check is plain HTTP: anyone on the way may answer, so every part
    // of the reply is bounded, and a redirect to another host, which would
    // let that host name the version, is not followed.
    BoundedHttpGet::Limits limits;
    limits.headerBytes = kMaxHeaderBytes;
    limits.bodyBytes = kMaxReplyBytes;
    limits.silence = transferTimeout;
    limits.exchange = exchangeLimit;
    auto* http = new BoundedHttpGet(limits, proxyEnvironment(), this);
    http->get(QUrl(serverUrl_ + QLatin1String(kVersionQueryPath) + QStringLiteral("?p=") + fields.value()),
              [this](const BoundedHttpGet::Reply* reply, const QString&) {
                  deleteLater();
                  // Error pages, cut-off and timed-out requests are failures
                  // too: only a served reply is read.
                  if (reply)
                      Event_PageReceived(reply->url.toString(), reply->status, reply->headers,
                                         QString::fromUtf8(reply->body));
              });
}

void VersionCheck::Event_PageReceived(const QString&, int, const QList<QPair<QByteArray, QByteArray>>&,
                                      const QString& body) {
    const VersionReply reply = parseVersionReply(body);
    if (!reply.offer)
        return;
    switch (dialogs_.offerUpdate(updateOfferMessage(reply.version))) {
    case UpdateAnswer::Yes:
        dialogs_.openUrl(downloadUrl);
        break;
    case UpdateAnswer::NotNow:
        break;
    case UpdateAnswer::SkipThisVersion:
        settings_.lastUpdateCheckVersion = reply.dotless;
        break;
    }
}
