#pragma once

#include "common/UtcClock.h"

#include <QDateTime>
#include <QFile>
#include <QString>

#include <array>
#include <memory>

namespace messages {

// The frequency label as it may stand in a file name: characters that a file
// name cannot hold (path separators, reserved punctuation, control
// characters) become "_".
QString FileNameLabel(const QString& label);

// "Log_YYYY-MM-DD_HHMMSS[_label].txt" for the UTC time and the pane's
// frequency label; copy 2 and higher add "-2", "-3" ... before ".txt".
QString DecoderLogFileName(const QDateTime& time, const QString& label, int copy = 1);

// The log files of the decoders, one slot per decoder number. Each log
// receives exactly the text handed to write(); a file that exists under the
// new name is continued at its end.
class DecoderLogs {
public:
    static constexpr int kSlots = 11;

    explicit DecoderLogs(const UtcClock& clock);
    ~DecoderLogs();
    DecoderLogs(const DecoderLogs&) = delete;
    DecoderLogs& operator=(const DecoderLogs&) = delete;

    bool isLogging(int decoder) const;
    QString filePath(int decoder) const;  // empty when not logging

    // Opens the decoder's log in folder, named after the current UTC time and
    // the label; a file that another decoder is writing is not shared, the
    // name then gets a copy number. Nothing when the decoder logs already;
    // a file that cannot be opened leaves the decoder not logging.
    void start(int decoder, const QString& folder, const QString& label);

    // Closes the decoder's log. Returns a notice for the pane when text was
    // lost on the way to the file, otherwise an empty text.
    QString stop(int decoder);

    // Appends the text's UTF-8 bytes to the decoder's log when it is open.
    void write(int decoder, const QString& text);

    // Pushes what was written since the last flush to the file. A write or
    // flush error stops that log; the notice for the pane is returned once.
    QString flush(int decoder);

    // Flushes and closes every open log (at quit).
    void closeAll();

private:
    struct Log {
        std::unique_ptr<QFile> file;
        QString canonicalPath;
        bool unflushed = false;
        QString notice;  // a write error not yet shown
    };

    bool isOpenElsewhere(int decoder, const QString& path) const;
    void fail(Log& log);
    Log* slot(int decoder);
    const Log* slot(int decoder) const;

    const UtcClock& clock_;
    std::array<Log, kSlots> logs_;
};

}  // namespace messages
