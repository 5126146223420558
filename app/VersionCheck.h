#pragma once

#include "app/AppDialogs.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <chrono>

class BoundedHttpGet;
struct SettingsStore;

// One update request: asks the version server whether a newer version
// exists and offers it to the user. It deletes itself once the reply has been
// handled or the request has failed; a failure shows nothing.
class VersionCheck : public QObject {
    Q_OBJECT
public:
    // A longer reply is no version answer: the request is given up.
    static constexpr qsizetype kMaxReplyBytes = 4096;
    // The status line and header fields of a reply, all together.
    static constexpr qsizetype kMaxHeaderBytes = 8192;

    VersionCheck(SettingsStore& settings, AppDialogs dialogs, QString serverUrl, QObject* parent);

    // A request that transfers nothing for this long is given up.
    std::chrono::milliseconds transferTimeout{30000};
    // The whole exchange, headers included, is given up after this long,
    // however slowly the server keeps sending.
    std::chrono::milliseconds exchangeLimit{30000};

    // Fills the query fields and starts the request; returns at once.
    void CheckForLatestVersion(int programNumber, const QString& downloadPage);
    // Handles the reply; only the body counts.
    void Event_PageReceived(const QString& url, int httpStatus, const QList<QPair<QByteArray, QByteArray>>& headers,
                            const QString& body);

    QString OS;
    QString version;
    QString osVersion;
    QString programNumber;
    QString downloadUrl;

private:
    SettingsStore& settings_;
    AppDialogs dialogs_;
    QString serverUrl_;
};
