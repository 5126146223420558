#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

// Reads one HTTP/1.1 response as its bytes arrive, keeping no more than its
// limits allow: the status line and header fields together at most
// `maxHeaderBytes`, the body at most `maxBodyBytes`, and the whole response
// (with chunk framing and trailers) at most both together. A response that
// goes beyond a limit fails at once, however much more the server would send.
// The body is framed by Content-Length, by chunked transfer coding, or by the
// end of the connection.
class HttpResponseParser {
public:
    enum class Progress { NeedMore, Complete, Failed };
    using Header = QPair<QByteArray, QByteArray>;

    HttpResponseParser(qsizetype maxHeaderBytes, qsizetype maxBodyBytes);

    // Takes the next bytes of the response; bytes after its end are ignored.
    Progress feed(QByteArrayView bytes);
    // The connection has ended: completes a body that runs to its end.
    Progress connectionClosed();

    Progress progress() const { return progress_; }
    int status() const { return status_; }
    const QList<Header>& headers() const { return headers_; }
    // The value of the first field of that name (any case); empty when none.
    QByteArray header(QByteArrayView name) const;
    const QByteArray& body() const { return body_; }
    // Why the response failed.
    const QString& error() const { return error_; }

private:
    enum class Stage { StatusLine, HeaderLines, FixedBody, BodyToClose, ChunkSize, ChunkData, ChunkEnd, Trailers, Done };

    bool takeLine(QByteArrayView& bytes, QByteArray& line);
    void onLine(const QByteArray& line);
    void onStatusLine(const QByteArray& line);
    void onHeaderLine(const QByteArray& line);
    void startBody();
    void onChunkSize(const QByteArray& line);
    void takeBody(QByteArrayView& bytes, qsizetype count);
    void fail(const QString& reason);

    qsizetype maxHeaderBytes_;
    qsizetype maxBodyBytes_;
    qsizetype headerBytes_ = 0;    // status lines and header fields read so far
    qsizetype responseBytes_ = 0;  // everything read so far
    Stage stage_ = Stage::StatusLine;
    Progress progress_ = Progress::NeedMore;
    QByteArray line_;        // the line being read
    qsizetype bodyLeft_ = 0;  // of the fixed body or of the chunk being read
    int status_ = 0;
    QList<Header> headers_;
    QByteArray body_;
    QString error_;
};
