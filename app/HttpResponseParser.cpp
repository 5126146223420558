#include "app/HttpResponseParser.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(QByteArrayView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

}  // namespace

HttpResponseParser::HttpResponseParser(qsizetype maxHeaderBytes, qsizetype maxBodyBytes)
    : maxHeaderBytes_(maxHeaderBytes), maxBodyBytes_(maxBodyBytes) {}

QByteArray HttpResponseParser::header(QByteArrayView name) const {
    for (const Header& field : headers_)
        if (field.first.compare(name, Qt::CaseInsensitive) == 0)
            return field.second;
    return {};
}

void HttpResponseParser::fail(const QString& reason) {
    if (progress_ != Progress::NeedMore)
        return;
    progress_ = Progress::Failed;
    error_ = reason;
    line_.clear();
    body_.clear();
}

HttpResponseParser::Progress HttpResponseParser::feed(QByteArrayView bytes) {
    while (progress_ == Progress::NeedMore && !bytes.isEmpty()) {
        QByteArray line;
        switch (stage_) {
        case Stage::FixedBody:
        case Stage::ChunkData:
            takeBody(bytes, std::min(bodyLeft_, bytes.size()));
            if (bodyLeft_ == 0)
                stage_ = stage_ == Stage::FixedBody ? Stage::Done : Stage::ChunkEnd;
            break;
        case Stage::BodyToClose:
            takeBody(bytes, bytes.size());
            break;
        case Stage::Done:
            break;
        default:
            if (takeLine(bytes, line))
                onLine(line);
            break;
        }
        if (stage_ == Stage::Done && progress_ == Progress::NeedMore)
            progress_ = Progress::Complete;
    }
    return progress_;
}

void HttpResponseParser::onLine(const QByteArray& line) {
    switch (stage_) {
    case Stage::StatusLine:
        onStatusLine(line);
        break;
    case Stage::HeaderLines:
        onHeaderLine(line);
        break;
    case Stage::ChunkSize:
        onChunkSize(line);
        break;
    case Stage::ChunkEnd:
        if (line.isEmpty())
            stage_ = Stage::ChunkSize;
        else
            fail(QStringLiteral("malformed chunk"));
        break;
    case Stage::Trailers:
        if (line.isEmpty())
            stage_ = Stage::Done;
        break;
    default:
        break;
    }
}

HttpResponseParser::Progress HttpResponseParser::connectionClosed() {
    if (progress_ == Progress::NeedMore) {
        if (stage_ == Stage::BodyToClose)
            progress_ = Progress::Complete;
        else
            fail(QStringLiteral("the connection ended early"));
    }
    return progress_;
}

// Moves bytes up to the next line end into the line being read; gives the
// line, without its line end, once it is whole. Every byte counts against the
// limits before it is kept.
bool HttpResponseParser::takeLine(QByteArrayView& bytes, QByteArray& line) {
    const qsizetype end = bytes.indexOf('\n');
    const qsizetype taken = end < 0 ? bytes.size() : end + 1;
    const bool inHeaders = stage_ == Stage::StatusLine || stage_ == Stage::HeaderLines;
    headerBytes_ += inHeaders ? taken : 0;
    responseBytes_ += taken;
    if (headerBytes_ > maxHeaderBytes_) {
        fail(QStringLiteral("headers too long"));
        return false;
    }
    if (responseBytes_ > maxHeaderBytes_ + maxBodyBytes_) {
        fail(QStringLiteral("reply too long"));
        return false;
    }
    line_ += bytes.first(end < 0 ? taken : end);
    bytes = bytes.sliced(taken);
    if (end < 0)
        return false;
    line = std::exchange(line_, {});
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

void HttpResponseParser::takeBody(QByteArrayView& bytes, qsizetype count) {
    responseBytes_ += count;
    if (body_.size() + count > maxBodyBytes_ || responseBytes_ > maxHeaderBytes_ + maxBodyBytes_) {
        fail(QStringLiteral("reply too long"));
        return;
    }
    body_ += bytes.first(count);
    bytes = bytes.sliced(count);
    bodyLeft_ -= std::min(bodyLeft_, count);
}

// "HTTP/1.1 200 OK"
void HttpResponseParser::onStatusLine(const QByteArray& line) {
    const bool wellFormed = line.size() >= 12 && line.startsWith("HTTP/1.") && isDigit(line[7]) && line[8] == ' ' &&
                            allDigits(QByteArrayView(line).sliced(9, 3)) && (line.size() == 12 || line[12] == ' ');
    if (!wellFormed) {
        fail(QStringLiteral("not an HTTP response"));
        return;
    }
    status_ = line.mid(9, 3).toInt();
    headers_.clear();
    stage_ = Stage::HeaderLines;
}

void HttpResponseParser::onHeaderLine(const QByteArray& line) {
    if (line.isEmpty()) {
        if (status_ == 101)
            fail(QStringLiteral("not an HTTP response"));
        else if (status_ < 200)  // an interim response: the real one follows
            stage_ = Stage::StatusLine;
        else
            startBody();
        return;
    }
    if (line.startsWith(' ') || line.startsWith('\t')) {  // a folded continuation of the last field
        if (headers_.isEmpty()) {
            fail(QStringLiteral("malformed header"));
            return;
        }
        headers_.last().second += ' ' + line.trimmed();
        return;
    }
    const qsizetype colon = line.indexOf(':');
    const QByteArray name = line.left(colon);
    if (colon <= 0 || name.contains(' ') || name.contains('\t')) {
        fail(QStringLiteral("malformed header"));
        return;
    }
    headers_.append({name, line.mid(colon + 1).trimmed()});
}

void HttpResponseParser::startBody() {
    if (status_ == 204 || status_ == 304) {
        stage_ = Stage::Done;
        return;
    }
    const QByteArray coding = header("Transfer-Encoding").toLower();
    if (!coding.isEmpty()) {
        if (coding == "chunked")
            stage_ = Stage::ChunkSize;
        else
            fail(QStringLiteral("unsupported transfer coding"));
        return;
    }
    QByteArray length;
    for (const Header& field : headers_) {
        if (field.first.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        if (!allDigits(field.second) || (!length.isEmpty() && field.second != length)) {
            fail(QStringLiteral("malformed header"));
            return;
        }
        length = field.second;
    }
    if (length.isEmpty()) {
        stage_ = Stage::BodyToClose;
        return;
    }
    // Beyond the limit, or too many digits to be a length at all.
    if (length.size() > 18 || length.toLongLong() > maxBodyBytes_) {
        fail(QStringLiteral("reply too long"));
        return;
    }
    bodyLeft_ = qsizetype(length.toLongLong());
    stage_ = bodyLeft_ == 0 ? Stage::Done : Stage::FixedBody;
}

// "1a" or "1a;name=value": the chunk's size in hexadecimal digits.
void HttpResponseParser::onChunkSize(const QByteArray& line) {
    const qsizetype extension = line.indexOf(';');
    const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
    const bool hexadecimal = !digits.isEmpty() && digits.size() <= 8 &&
                             std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(uchar(c)); });
    if (!hexadecimal) {
        fail(QStringLiteral("malformed chunk"));
        return;
    }
    const qint64 size = digits.toLongLong(nullptr, 16);
    if (size > maxBodyBytes_ - body_.size()) {
        fail(QStringLiteral("reply too long"));
        return;
    }
    bodyLeft_ = qsizetype(size);
    stage_ = size == 0 ? Stage::Trailers : Stage::ChunkData;
}
