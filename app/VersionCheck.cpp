#include "app/VersionCheck.h"

#include "app/SettingsStore.h"
#include "app/VersionQuery.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QSysInfo>
#include <QUrl>
#include <QVersionNumber>

VersionCheck::VersionCheck(SettingsStore& settings, AppDialogs dialogs, QString serverUrl, QObject* parent)
    : QObject(parent),
      settings_(settings),
      dialogs_(std::move(dialogs)),
      serverUrl_(std::move(serverUrl)),
      network_(new QNetworkAccessManager(this)) {
    connect(network_, &QNetworkAccessManager::finished, this, &VersionCheck::Finished);
}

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

    const QUrl url(serverUrl_ + QLatin1String(kVersionQueryPath) + QStringLiteral("?p=") + fields.value());
    network_->get(QNetworkRequest(url));
}

void VersionCheck::Finished(QNetworkReply* reply) {
    reply->deleteLater();
    deleteLater();
    // Error pages are failures too: only a served reply is read.
    if (reply->error() != QNetworkReply::NoError)
        return;
    Event_PageReceived(reply->url().toString(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                       reply->rawHeaderPairs(), QString::fromUtf8(reply->readAll()));
}

void VersionCheck::Event_PageReceived(const QString&, int, const QList<QNetworkReply::RawHeaderPair>&,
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
