#include "messages/DecoderLogs.h"

#include "common/NumberPattern.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace messages {

namespace {

bool unfitForFileName(QChar c) {
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || reserved.contains(c);
}

QString writeErrorNotice(const QFile& file) {
    return QStringLiteral("\nLogging stopped: could not write %1 (%2)\n")
        .arg(QFileInfo(file.fileName()).fileName(), file.errorString());
}

}  // namespace

QString FileNameLabel(const QString& label) {
    QString name = label;
    for (QChar& c : name) {
        if (unfitForFileName(c))
            c = QLatin1Char('_');
    }
    return name;
}

QString DecoderLogFileName(const QDateTime& time, const QString& label, int copy) {
    const QDateTime utc = time.toUTC();
    const QDate date = utc.date();
    const QTime clock = utc.time();
    const QString twoDigits = QStringLiteral("00");
    QString name = QStringLiteral("Log_") + formatNumber(date.year(), QStringLiteral("0000")) +
                   QLatin1Char('-') + formatNumber(date.month(), twoDigits) + QLatin1Char('-') +
                   formatNumber(date.day(), twoDigits) + QLatin1Char('_') +
                   formatNumber(clock.hour(), twoDigits) + formatNumber(clock.minute(), twoDigits) +
                   formatNumber(clock.second(), twoDigits);
    if (!label.isEmpty())
        name += QLatin1Char('_') + FileNameLabel(label);
    if (copy > 1)
        name += QLatin1Char('-') + QString::number(copy);
    return name + QStringLiteral(".txt");
}

DecoderLogs::DecoderLogs(const UtcClock& clock) : clock_(clock) {}

DecoderLogs::~DecoderLogs() { closeAll(); }

DecoderLogs::Log* DecoderLogs::slot(int decoder) {
    return decoder >= 0 && decoder < kSlots ? &logs_[std::size_t(decoder)] : nullptr;
}

const DecoderLogs::Log* DecoderLogs::slot(int decoder) const {
    return decoder >= 0 && decoder < kSlots ? &logs_[std::size_t(decoder)] : nullptr;
}

bool DecoderLogs::isLogging(int decoder) const {
    const Log* log = slot(decoder);
    return log && log->file;
}

QString DecoderLogs::filePath(int decoder) const {
    return isLogging(decoder) ? slot(decoder)->file->fileName() : QString();
}

bool DecoderLogs::isOpenElsewhere(int decoder, const QString& path) const {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    for (int other = 0; other < kSlots; ++other) {
        if (other != decoder && isLogging(other) && logs_[std::size_t(other)].canonicalPath == canonical)
            return true;
    }
    return false;
}

void DecoderLogs::start(int decoder, const QString& folder, const QString& label) {
    Log* log = slot(decoder);
    if (!log || log->file || folder.isEmpty())
        return;
    const QDateTime time = clock_.now();
    const QDir dir(folder);
    QString path;
    // At most kSlots logs are open, so a free copy number is found quickly.
    for (int copy = 1;; ++copy) {
        path = dir.filePath(DecoderLogFileName(time, label, copy));
        if (!isOpenElsewhere(decoder, path))
            break;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    log->canonicalPath = QFileInfo(path).canonicalFilePath();
    log->file = std::move(file);
    log->unflushed = false;
}

void DecoderLogs::fail(Log& log) {
    const QString notice = writeErrorNotice(*log.file);
    log.file->close();
    log = Log{};
    log.notice = notice;
}

QString DecoderLogs::stop(int decoder) {
    Log* log = slot(decoder);
    if (!log)
        return QString();
    if (log->file) {
        if (log->file->flush())
            *log = Log{};
        else
            fail(*log);
    }
    return std::exchange(log->notice, QString());
}

void DecoderLogs::write(int decoder, const QString& text) {
    Log* log = slot(decoder);
    if (!log || !log->file || text.isEmpty())
        return;
    const QByteArray bytes = text.toUtf8();
    if (log->file->write(bytes) != bytes.size()) {
        fail(*log);
        return;
    }
    log->unflushed = true;
}

QString DecoderLogs::flush(int decoder) {
    Log* log = slot(decoder);
    if (!log)
        return QString();
    if (log->file && log->unflushed) {
        if (log->file->flush())
            log->unflushed = false;
        else
            fail(*log);
    }
    return std::exchange(log->notice, QString());
}

void DecoderLogs::closeAll() {
    for (Log& log : logs_) {
        if (log.file)
            log.file->close();
        log = Log{};
    }
}

}  // namespace messages
