#pragma once

#include "app/AppDialogs.h"

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QString>

#include <chrono>

class QNetworkAccessManager;
struct SettingsStore;

// One update request: asks the version server whether a newer version
// exists and offers it to the user. It deletes itself once the reply has been
// handled or the request has failed; a failure shows nothing.
class VersionCheck : public QObject {
    Q_OBJECT
public:
    // A longer reply is no version answer: the request is aborted.
    static constexpr qint64 kMaxReplyBytes = 4096;

    VersionCheck(SettingsStore& settings, AppDialogs dialogs, QString serverUrl, QObject* parent);
    ~VersionCheck() override;

    // A request that transfers nothing for this long is given up.
    std::chrono::milliseconds transferTimeout{30000};
    // The whole exchange, headers included, is given up after this long,
    // however slowly the server keeps sending.
    std::chrono::milliseconds exchangeLimit{30000};

    // Fills the query fields and starts the request; returns at once.
    void CheckForLatestVersion(int programNumber, const QString& downloadPage);
    // Handles the reply; only the body counts.
    void Event_PageReceived(const QString& url, int httpStatus, const QList<QNetworkReply::RawHeaderPair>& headers,
                            const QString& body);

    QString OS;
    QString version;
    QString osVersion;
    QString programNumber;
    QString downloadUrl;

private:
    void Finished(QNetworkReply* reply);
    void LimitSize(QNetworkReply* reply, qint64 bytesReceived, qint64 bytesTotal);

    SettingsStore& settings_;
    AppDialogs dialogs_;
    QString serverUrl_;
    QNetworkAccessManager* network_;
};
