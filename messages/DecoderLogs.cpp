#include "messages/DecoderLogs.h"

#include "common/NumberPattern.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace messages {

namespace {

bool unfitForFileName(QChar c) {
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || reserved.contains(c);
}

QString writeErrorNotice(const QFile& file) {
    return QStringLiteral("Logging stopped: could not write %1 (%2)")
        .arg(QFileInfo(file.fileName()).fileName(), file.errorString());
}

// Whether the open log is still the file found at its path: a log whose file
// or folder was deleted, or replaced, would otherwise go on writing where
// nobody can read it.
bool isStillAtItsPath(const QFile& file) {
    struct stat open {};
    struct stat named {};
    if (::fstat(file.handle(), &open) != 0)
        return true;  // nothing to compare with: go on writing
    if (::stat(QFile::encodeName(file.fileName()).constData(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

QString openErrorNotice(const QFile& file) {
    return QStringLiteral("Logging not started: could not open %1 (%2)")
        .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
}

// A short write (a disk that fills up in the middle of a block) gives no
// cause; going on while each attempt still gets bytes out ends either with
// everything written or with an attempt that fails outright and names the
// system's reason.
bool writeAll(QFile& file, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += qsizetype(written);
    }
    return true;
}

bool flushAll(QFile& file) {
    qint64 left = file.bytesToWrite();
    while (!file.flush()) {
        const qint64 now = file.bytesToWrite();
        if (now >= left)
            return false;
        left = now;
    }
    return true;
}

}  // namespace

QString noLoggingFolderNotice() { return QStringLiteral("Logging not started: no logging folder is set"); }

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

QString DecoderLogs::start(int decoder, const QString& folder, const QString& label) {
    if (decoder < 0 || decoder >= kSlots || isLogging(decoder) || folder.isEmpty())
        return QString();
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
        return openErrorNotice(*file);
    streams_[std::size_t(decoder)] = std::move(file);
    return QString();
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
    if (!flushAll(*file))
        return fail(decoder);
    streams_[std::size_t(decoder)].reset();
    return QString();
}

// Checked before the first text after a flush, so once per tick, while
// nothing is waiting in the old file's buffer: a log whose file vanished is
// opened again at the same path, or stopped with the reason.
bool DecoderLogs::reopenWhenMoved(int decoder, QString& notice) {
    std::unique_ptr<QFile>& file = streams_[std::size_t(decoder)];
    if (file->bytesToWrite() > 0 || isStillAtItsPath(*file))
        return true;
    auto reopened = std::make_unique<QFile>(file->fileName());
    file.reset();
    if (!reopened->open(QIODevice::WriteOnly | QIODevice::Append)) {
        notice = writeErrorNotice(*reopened);
        return false;
    }
    file = std::move(reopened);
    return true;
}

QString DecoderLogs::write(int decoder, const QString& text) {
    QFile* file = stream(decoder);
    if (!file || text.isEmpty())
        return QString();
    QString notice;
    if (!reopenWhenMoved(decoder, notice))
        return notice;
    file = stream(decoder);
    const QByteArray bytes = text.toUtf8();
    if (!writeAll(*file, bytes))
        return fail(decoder);
    return QString();
}

QString DecoderLogs::flush(int decoder) {
    QFile* file = stream(decoder);
    if (!file || flushAll(*file))
        return QString();
    return fail(decoder);
}

void DecoderLogs::closeAll() {
    for (std::unique_ptr<QFile>& file : streams_)
        file.reset();
}

}  // namespace messages
