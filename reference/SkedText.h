#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The whole text of one schedule file, read at the first request and kept
// for the rest of the run. The first request is the only attempt: a file
// that is missing then stays "" until the next start.
class SkedTextCache {
public:
    // `folder` gives the folder that holds the file; it is asked once.
    SkedTextCache(QString fileName, std::function<QString()> folder);

    const QByteArray& text();
    bool loaded() const { return loaded_; }

private:
    QString fileName_;
    std::function<QString()> folder_;
    bool loaded_ = false;
    QByteArray permaText_;
};

// The process-wide caches of the two shipped schedule files.
SkedTextCache& hfSkedCache();
SkedTextCache& mfSkedCache();

// The text of "hf-sked.txt" and "mf-sked.txt" in the resources folder, byte
// for byte, or "" when the file could not be read.
const QByteArray& hfsked();
const QByteArray& mfsked();
