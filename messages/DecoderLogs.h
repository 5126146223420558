#pragma once

#include "common/UtcClock.h"

#include "vuzozedeverizi.h"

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

// The notice for Start Logging without a logging folder.
QString noLoggingFolderNotice();

// The log files of the decoders, which it owns: one slot per decoder number,
// an empty slot for a decoder that is not logging. Each log receives exactly
// the text handed to write(); a file that exists under the new name is
// continued at its end. A log whose file is no longer the one at its path
// (deleted, or its folder deleted) is opened again there. A write error, or
// a log that cannot be opened again (its folder gone, its disk full), gives a
// notice for the decoder's pane, once, and the log stays: the text handed
// over meanwhile is lost, and each later write tries the file at its path
// again. Once writing works again the log goes on in that file, after a line
// that says from when to when text is missing, with a notice saying the same.
class DecoderLogs {
public:
    // Decoder numbers 0 to 10 may log.
    static constexpr int kSlots = 11;
    static_assert(kSlots >= VZ_MAX_DECODERS, "a log for every decoder the library runs");

    explicit DecoderLogs(const UtcClock& clock);
    DecoderLogs(const DecoderLogs&) = delete;
    DecoderLogs& operator=(const DecoderLogs&) = delete;

    bool isLogging(int decoder) const;
    QString filePath(int decoder) const;  // empty when not logging

    // Opens the decoder's log in folder, named after the current UTC time and
    // the label. A file that another decoder is writing is not shared: the
    // name then gets a copy number. Nothing when the decoder logs already; a
    // file that cannot be opened leaves the decoder not logging and returns
    // the notice for its pane, with the reason. Otherwise an empty text.
    QString start(int decoder, const QString& folder, const QString& label);

    // Closes the decoder's log; returns the notice when its last text could
    // not be written (not again while its writes are failing), otherwise an
    // empty text.
    QString stop(int decoder);

    // Appends the text's UTF-8 bytes to the decoder's log when it is open;
    // returns the notice of a failure, otherwise an empty text.
    QString write(int decoder, const QString& text);

    // Pushes the decoder's buffered text to its file; returns the notice of a
    // failure, or of writing that works again after one, otherwise an empty text.
    QString flush(int decoder);

    // Flushes and closes every open log.
    void closeAll();

private:
    // One decoder's log.
    struct Log {
        QString path;                 // empty: not logging
        std::unique_ptr<QFile> file;  // none while its writes are failing
        QDateTime missingFrom;        // since a failure: when text began to go missing
        QDateTime missingTo;          // since the file was opened again: when it stopped
        bool lineOpen = false;        // the text written last did not end its line
    };

    Log* log(int decoder);  // none when the decoder is not logging
    bool isOpenElsewhere(int decoder, const QString& path) const;
    // A write that failed on the file: the log's text goes missing from now
    // on; the notice when it has not been said for this outage.
    QString interrupt(Log& log, const QFile& failed);
    bool reopenWhenMoved(Log& log, QString& notice);
    // During an outage: opens the file at its path again and writes the line
    // of the missing text; false when it still cannot be written.
    bool resume(Log& log);

    std::array<Log, kSlots> logs_;
    const UtcClock& clock_;
};

}  // namespace messages
