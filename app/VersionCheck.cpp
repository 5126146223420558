#include "app/VersionCheck.h"

#include "app/VersionQuery.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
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

    QNetworkRequest request(
        QUrl(serverUrl_ + QLatin1String(kVersionQueryPath) + QStringLiteral("?p=") + fields.value()));
    request.setTransferTimeout(int(transferTimeout.count()));
    // A redirect to another host would let that host name the version.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total) { LimitSize(reply, received, total); });
    QTimer::singleShot(exchangeLimit, reply, [reply] { reply->abort(); });
}

// An endless or huge body would otherwise be held in memory whole.
void VersionCheck::LimitSize(QNetworkReply* reply, qint64 bytesReceived, qint64 bytesTotal) {
    if (bytesReceived > kMaxReplyBytes || bytesTotal > kMaxReplyBytes)
        reply->abort();
}

// Deleting a network manager waits up to five seconds for its HTTP thread,
// which a server streaming an endless header keeps busy. The manager is
// deleted on a thread of its own instead, after the reply, so the window
// never waits for it.
VersionCheck::~VersionCheck() {
    auto* thread = new QThread;
    network_->setParent(nullptr);
    network_->moveToThread(thread);
    connect(thread, &QThread::started, network_, [network = network_, thread] {
        delete network;
        thread->quit();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void VersionCheck::Finished(QNetworkReply* reply) {
    reply->deleteLater();
    deleteLater();
    // Error pages, aborted and timed-out requests are failures too: only a
    // served reply is read.
    if (reply->error() != QNetworkReply::NoError || reply->bytesAvailable() > kMaxReplyBytes)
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
