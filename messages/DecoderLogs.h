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
// a log that cannot be opened again, stops that log and gives a notice for
// the decoder's pane, once.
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
    // not be written, otherwise an empty text.
    QString stop(int decoder);

    // Appends the text's UTF-8 bytes to the decoder's log when it is open.
    QString write(int decoder, const QString& text);

    // Pushes the decoder's buffered text to its file.
    QString flush(int decoder);

    // Flushes and closes every open log.
    void closeAll();

private:
    QFile* stream(int decoder) const;
    bool isOpenElsewhere(int decoder, const QString& path) const;
    QString fail(int decoder);
    bool reopenWhenMoved(int decoder, QString& notice);

    std::array<std::unique_ptr<QFile>, kSlots> streams_;
    const UtcClock& clock_;
};

}  // namespace messages
