#include "app/HttpResponseParser.h"

#include <gtest/gtest.h>

namespace {

using Progress = HttpResponseParser::Progress;

constexpr qsizetype kHeaderLimit = 64;
constexpr qsizetype kBodyLimit = 16;

// Feeds the response whole and then byte by byte: both must read it alike.
TEST(HttpResponseParser, ResponsesAndTheirBodies) {
    const struct {
        const char* what;
        QByteArray response;
        bool closed;  // the connection ends after the response
        Progress progress;
        int status;
        QByteArray body;
        const char* error;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1.0.1", false, Progress::Complete, 200, "1.0.1", ""},
        {"bytes after the length are not read", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n1.0.1", false,
         Progress::Complete, 200, "1.0", ""},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n1.0\r\n2;x=y\r\n.1\r\n0\r\nT: v\r\n\r\n",
         false, Progress::Complete, 200, "1.0.1", ""},
        {"to the end of the connection", "HTTP/1.0 200 OK\r\n\r\n1.0.1", true, Progress::Complete, 200, "1.0.1", ""},
        {"waits for the end of the connection", "HTTP/1.0 200 OK\r\n\r\n1.0.1", false, Progress::NeedMore, 200, "1.0.1",
         ""},
        {"bare line ends", "HTTP/1.1 200 OK\nContent-Length: 2\n\n12", false, Progress::Complete, 200, "12", ""},
        {"status line without a reason", "HTTP/1.1 200\r\nContent-Length: 0\r\n\r\n", false, Progress::Complete, 200,
         "", ""},
        {"interim response first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n7", false,
         Progress::Complete, 200, "7", ""},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, Progress::Complete, 204, "", ""},
        {"error page", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", false, Progress::Complete, 404, "gone",
         ""},
        {"body at its limit", "HTTP/1.1 200 OK\r\nContent-Length: 16\r\n\r\n0123456789abcdef", false,
         Progress::Complete, 200, "0123456789abcdef", ""},
        {"length beyond the limit", "HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n", false, Progress::Failed, 200, "",
         "reply too long"},
        {"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", false, Progress::Failed,
         200, "", "reply too long"},
        {"body to the end beyond the limit", "HTTP/1.1 200 OK\r\n\r\n0123456789abcdefg", true, Progress::Failed, 200, "",
         "reply too long"},
        {"chunk beyond the limit", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n11\r\n", false,
         Progress::Failed, 200, "", "reply too long"},
        {"chunks beyond the limit", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n012345678\r\n8\r\n", false,
         Progress::Failed, 200, "", "reply too long"},
        {"chunk size no number", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0x3\r\n", false,
         Progress::Failed, 200, "", "malformed chunk"},
        {"chunk without its line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", false,
         Progress::Failed, 200, "", "malformed chunk"},
        {"other transfer coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n", false, Progress::Failed, 200,
         "", "unsupported transfer coding"},
        {"lengths that differ", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", false,
         Progress::Failed, 200, "", "malformed header"},
        {"field without a colon", "HTTP/1.1 200 OK\r\nno colon\r\n\r\n", false, Progress::Failed, 200, "",
         "malformed header"},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n", false, Progress::Failed, 0, "", "not an HTTP response"},
        {"another protocol version", "HTTP/2 200 OK\r\n", false, Progress::Failed, 0, "", "not an HTTP response"},
        {"ends within the headers", "HTTP/1.1 200 OK\r\nContent-", true, Progress::Failed, 200, "",
         "the connection ended early"},
        {"ends within the body", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1.0", true, Progress::Failed, 200, "",
         "the connection ended early"},
    };
    for (const auto& c : cases) {
        for (const bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byteByByte ? ", byte by byte" : ", whole"));
            HttpResponseParser parser(kHeaderLimit, kBodyLimit);
            if (byteByByte) {
                for (const char byte : c.response)
                    parser.feed(QByteArrayView(&byte, 1));
            } else {
                parser.feed(c.response);
            }
            if (c.closed)
                parser.connectionClosed();
            EXPECT_EQ(parser.progress(), c.progress);
            EXPECT_EQ(parser.status(), c.status);
            EXPECT_EQ(parser.body().toStdString(), c.body.toStdString());
            EXPECT_EQ(parser.error().toStdString(), c.error);
        }
    }
}

// However the server goes on, the response fails at the first byte beyond
// its limit: the parser never holds more than the limits allow.
TEST(HttpResponseParser, WhatNeverEndsFailsAtTheFirstByteBeyondItsLimit) {
    const struct {
        const char* what;
        QByteArray start;
        char endless;
        qsizetype failsAt;  // bytes taken in all when it fails
        const char* error;
    } cases[] = {
        {"status line", "HTTP/1.1 200 ", 'x', kHeaderLimit + 1, "headers too long"},
        {"header line", "HTTP/1.1 200 OK\r\nX-Long: ", 'x', kHeaderLimit + 1, "headers too long"},
        {"body", "HTTP/1.1 200 OK\r\n\r\n", '1', 19 + kBodyLimit + 1, "reply too long"},
        {"chunk size line", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;", 'x',
         kHeaderLimit + kBodyLimit + 1, "reply too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HttpResponseParser parser(kHeaderLimit, kBodyLimit);
        qsizetype taken = 0;
        for (const char byte : c.start) {
            parser.feed(QByteArrayView(&byte, 1));
            ++taken;
        }
        while (parser.progress() == Progress::NeedMore && taken < 100000) {
            parser.feed(QByteArrayView(&c.endless, 1));
            ++taken;
        }
        EXPECT_EQ(parser.progress(), Progress::Failed);
        EXPECT_EQ(taken, c.failsAt);
        EXPECT_EQ(parser.error().toStdString(), c.error);
        EXPECT_TRUE(parser.body().isEmpty()) << "nothing of a failed response is kept";
    }

    // An endless stream of header lines.
    HttpResponseParser fields(kHeaderLimit, kBodyLimit);
    fields.feed("HTTP/1.1 200 OK\r\n");
    qsizetype taken = 17;
    while (fields.progress() == Progress::NeedMore && taken < 100000) {
        fields.feed("X: v\r\n");
        taken += 6;
    }
    EXPECT_EQ(fields.progress(), Progress::Failed);
    EXPECT_LE(taken, kHeaderLimit + 6);
    EXPECT_EQ(fields.error().toStdString(), "headers too long");
}

TEST(HttpResponseParser, FieldsAreFoundInAnyCaseAndFoldedLinesJoined) {
    HttpResponseParser parser(kHeaderLimit, kBodyLimit);
    parser.feed("HTTP/1.1 302 Found\r\nlocation: /a\r\n  /b\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(parser.progress(), Progress::Complete);
    EXPECT_EQ(parser.header("Location"), QByteArray("/a /b"));
    EXPECT_EQ(parser.headers().size(), 2);
}

}  // namespace
