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

// "Logging interrupted: could not write Log_....txt (reason)", or "Logging stopped: ...".
QString writeErrorNotice(const QFile& file, const QString& what) {
    return QStringLiteral("%1: could not write %2 (%3)")
        .arg(what, QFileInfo(file.fileName()).fileName(), file.errorString());
}

// "2024-03-05 07:08:09": the UTC date and time.
QString utcText(const QDateTime& time) {
    const QDateTime utc = time.toUTC();
    const QString twoDigits = QStringLiteral("00");
    return formatNumber(utc.date().year(), QStringLiteral("0000")) + QLatin1Char('-') +
           formatNumber(utc.date().month(), twoDigits) + QLatin1Char('-') + formatNumber(utc.date().day(), twoDigits) +
           QLatin1Char(' ') + formatNumber(utc.time().hour(), twoDigits) + QLatin1Char(':') +
           formatNumber(utc.time().minute(), twoDigits) + QLatin1Char(':') +
           formatNumber(utc.time().second(), twoDigits);
}

// The line a log holds where text is missing from it.
QString missingTextLine(const QDateTime& from, const QDateTime& to) {
    return QStringLiteral("Text missing from this log from %1 to %2 UTC").arg(utcText(from), utcText(to));
}

QString resumedNotice(const QFile& file, const QDateTime& from, const QDateTime& to) {
    return QStringLiteral("Logging resumed: %1 misses the text from %2 to %3 UTC")
        .arg(QFileInfo(file.fileName()).fileName(), utcText(from), utcText(to));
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

bool DecoderLogs::isLogging(int decoder) const {
    return decoder >= 0 && decoder < kSlots && !logs_[std::size_t(decoder)].path.isEmpty();
}

DecoderLogs::Log* DecoderLogs::log(int decoder) { return isLogging(decoder) ? &logs_[std::size_t(decoder)] : nullptr; }

QString DecoderLogs::filePath(int decoder) const {
    return isLogging(decoder) ? logs_[std::size_t(decoder)].path : QString();
}

bool DecoderLogs::isOpenElsewhere(int decoder, const QString& path) const {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    for (int other = 0; other < kSlots; ++other) {
        if (other != decoder && isLogging(other) && QFileInfo(filePath(other)).canonicalFilePath() == canonical)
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
    logs_[std::size_t(decoder)] = Log{path, std::move(file), {}, {}, false};
    return QString();
}

QString DecoderLogs::interrupt(Log& log, const QFile& failed) {
    QString notice;
    if (!log.missingFrom.isValid()) {
        notice = writeErrorNotice(failed, QStringLiteral("Logging interrupted"));
        log.missingFrom = clock_.now();
    }
    log.missingTo = QDateTime();
    log.file.reset();  // what it still buffers is lost with the rest
    log.lineOpen = true;  // part of a line may have reached the file
    return notice;
}

QString DecoderLogs::stop(int decoder) {
    Log* found = log(decoder);
    if (!found)
        return QString();
    QString notice;
    if (found->file && !flushAll(*found->file) && !found->missingFrom.isValid())
        notice = writeErrorNotice(*found->file, QStringLiteral("Logging stopped"));
    logs_[std::size_t(decoder)] = Log{};
    return notice;
}

// Checked before the first text after a flush, so once per tick, while
// nothing is waiting in the old file's buffer: a log whose file vanished is
// opened again at the same path.
bool DecoderLogs::reopenWhenMoved(Log& log, QString& notice) {
    if (log.file->bytesToWrite() > 0 || isStillAtItsPath(*log.file))
        return true;
    auto reopened = std::make_unique<QFile>(log.path);
    if (!reopened->open(QIODevice::WriteOnly | QIODevice::Append)) {
        notice = interrupt(log, *reopened);
        return false;
    }
    log.file = std::move(reopened);
    return true;
}

bool DecoderLogs::resume(Log& log) {
    auto reopened = std::make_unique<QFile>(log.path);
    if (!reopened->open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    log.file = std::move(reopened);
    log.missingTo = clock_.now();
    const bool midLine = log.lineOpen && log.file->size() > 0;
    const QString line = (midLine ? QStringLiteral("\n") : QString()) +
                         missingTextLine(log.missingFrom, log.missingTo) + QLatin1Char('\n');
    if (!writeAll(*log.file, line.toUtf8())) {
        interrupt(log, *log.file);
        return false;
    }
    log.lineOpen = false;
    return true;
}

QString DecoderLogs::write(int decoder, const QString& text) {
    Log* found = log(decoder);
    if (!found || text.isEmpty())
        return QString();
    QString notice;
    if (found->file ? !reopenWhenMoved(*found, notice) : !resume(*found))
        return notice;
    if (!writeAll(*found->file, text.toUtf8()))
        return interrupt(*found, *found->file);
    found->lineOpen = !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r'));
    return QString();
}

QString DecoderLogs::flush(int decoder) {
    Log* found = log(decoder);
    if (!found || !found->file)
        return QString();
    if (!flushAll(*found->file))
        return interrupt(*found, *found->file);
    if (!found->missingTo.isValid())
        return QString();
    const QString notice = resumedNotice(*found->file, found->missingFrom, found->missingTo);
    found->missingFrom = found->missingTo = QDateTime();
    return notice;
}

void DecoderLogs::closeAll() {
    for (Log& each : logs_)
        each = Log{};
}

}  // namespace messages
