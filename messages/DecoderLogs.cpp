#include "messages/DecoderLogs.h"

#include "common/NumberPattern.h"

#include <QDir>
#include <QFileInfo>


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

DecoderLogs::DecoderLogs(Streams& streams, const UtcClock& clock) : streams_(streams), clock_(clock) {}

QFile* DecoderLogs::stream(int decoder) const {
    return decoder >= 0 && decoder < kSlots ? streams_[std::size_t(decoder)].get() : nullptr;
}

bool DecoderLogs::isLogging(int decoder) const { return stream(decoder) != nullptr; }

QString DecoderLogs::filePath(int decoder) const {
    const QFile* file = stream(decoder);
    return file ? file->fileName() : QString();
}

bool DecoderLogs::isOpenElsewhere(int decoder, const QString& path) const {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    for (int other = 0; other < kSlots; ++other) {
        const QFile* file = stream(other);
        if (other != decoder && file && QFileInfo(file->fileName()).canonicalFilePath() == canonical)
            return true;
    }
    return false;
}

void DecoderLogs::start(int decoder, const QString& folder, const QString& label) {
    if (decoder < 0 || decoder >= kSlots || isLogging(decoder) || folder.isEmpty())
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
    if (file->open(QIODevice::WriteOnly | QIODevice::Append))
        streams_[std::size_t(decoder)] = std::move(file);
}

QString DecoderLogs::fail(int decoder) {
    std::unique_ptr<QFile>& file = streams_[std::size_t(decoder)];
    const QString notice = writeErrorNotice(*file);
    file->close();
    file.reset();
    return notice;
}

QString DecoderLogs::stop(int decoder) {
    QFile* file = stream(decoder);
    if (!file)
        return QString();
    if (!file->flush())
        return fail(decoder);
    streams_[std::size_t(decoder)].reset();
    return QString();
}

QString DecoderLogs::write(int decoder, const QString& text) {
    QFile* file = stream(decoder);
    if (!file || text.isEmpty())
        return QString();
    const QByteArray bytes = text.toUtf8();
    if (file->write(bytes) != bytes.size())
        return fail(decoder);
    return QString();
}

QString DecoderLogs::flush(int decoder) {
    QFile* file = stream(decoder);
    if (!file || file->flush())
        return QString();
    return fail(decoder);
}

void DecoderLogs::closeAll() {
    for (std::unique_ptr<QFile>& file : streams_)
        file.reset();
}

}  // namespace messages
