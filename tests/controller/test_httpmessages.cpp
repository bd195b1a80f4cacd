// The request channel's HTTP/1.1 pieces without a network: the reply parser fed as a connection
// would feed it (all at once and byte by byte), the request head as it goes out, and the ids from
// outside in its path.
#include "app/appvars.h"
#include "controller/apiurl.h"
#include "controller/httpreplyparser.h"
#include "controller/httprequesthead.h"

#include <QtTest>

namespace {

// prefix + filler + suffix, with as much filler as makes the whole exactly `size` bytes.
QByteArray filledTo(const QByteArray& prefix, char filler, const QByteArray& suffix, qint64 size)
{
    // Filler count is size − prefix − suffix. For example, prefix "5;", suffix "\r\n" and size 10
    // give six filler bytes, so the result is exactly 10 bytes including the line end. Callers
    // pass sizes larger than prefix plus suffix.
    return prefix + QByteArray(size - prefix.size() - suffix.size(), filler) + suffix;
}

// Renders parsed headers as name=value pairs joined by '|', in arrival order, so one string
// compare covers names, values and order. An empty list gives "", which rows use for "no headers".
QString headerText(const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QStringList parts;
    for (const auto& h : headers)
        parts.append(QString::fromLatin1(h.first + '=' + h.second));
    return parts.join(QLatin1Char('|'));
}

} // namespace

class TestHttpMessages : public QObject
{
    Q_OBJECT
private slots:
    void replyParser_data();
    void replyParser();
    void lineBounds_data();
    void lineBounds();
    void inputLetGoOnceComplete();
    void requestHead_data();
    void requestHead();
    void connectionsKeepTheirZone();
    void idIsExactlyOnePathSegment_data();
    void idIsExactlyOnePathSegment();
    void queryValueIsExact();
};

void TestHttpMessages::replyParser_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("head");       // a reply to HEAD
    QTest::addColumn<QString>("close");   // after the input: "" still open, "orderly" or "cut"
    QTest::addColumn<QString>("outcome"); // "complete", "incomplete" or "error"
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("headers");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("keepAlive");

    // Blanks around a header value are dropped and inner blanks kept: "  a b " is stored as "a b".
    QTest::newRow("content-length") << QByteArray(
                                           "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Id:  a b \r\n\r\nhello")
                                    << false << ""
                                    << "complete" << 200 << "Content-Length=5|X-Id=a b" << QByteArray("hello")
                                    << true;
    // Chunk extensions after ';' are ignored. "A" is hex for 10, the length of " world, 12". The
    // trailer does not show up in headers().
    QTest::newRow("chunked, extensions and trailers")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                      "5;name=value\r\nhello\r\nA ; x\r\n world, 12\r\n0\r\nX-Trailer: t\r\n\r\n")
        << false << ""
        << "complete" << 200 << "Transfer-Encoding=chunked" << QByteArray("hello world, 12") << true;
    // With both headers the body is read as chunks (2 bytes) and the length of 3 is ignored, but
    // keepAlive is false, so the connection is not reused.
    QTest::newRow("chunked wins over a length, and ends the connection")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n"
                      "2\r\nok\r\n0\r\n\r\n")
        << false << ""
        << "complete" << 200 << "Content-Length=3|Transfer-Encoding=chunked" << QByteArray("ok") << false;
    // With no length and no chunking the body runs to the connection's end. Only an orderly close
    // makes it complete; a cut or a still-open connection leaves it incomplete with the bytes
    // kept.
    QTest::newRow("close-delimited") << QByteArray("HTTP/1.1 200 OK\r\n\r\nup to the close") << false
                                     << "orderly"
                                     << "complete" << 200 << "" << QByteArray("up to the close") << false;
    QTest::newRow("close-delimited, cut") << QByteArray("HTTP/1.1 200 OK\r\n\r\nup to the") << false << "cut"
                                          << "incomplete" << 200 << "" << QByteArray("up to the") << false;
    QTest::newRow("close-delimited, still open")
        << QByteArray("HTTP/1.1 200 OK\r\n\r\nso far") << false << ""
        << "incomplete" << 200 << "" << QByteArray("so far") << false;
    // Interim 1xx replies are skipped together with their headers: the Link header is not
    // reported, and status() is the final 201.
    QTest::newRow("1xx skipped") << QByteArray(
                                        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\n"
                                        "Link: </a>\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n"
                                        "\r\nok")
                                 << false << ""
                                 << "complete" << 201 << "Content-Length=2" << QByteArray("ok") << true;
    // Replies to HEAD, 204 and 304 complete at the end of the head, even when a Content-Length is
    // given.
    QTest::newRow("204 has no body") << QByteArray("HTTP/1.1 204 No Content\r\nX-A: 1\r\n\r\n") << false << ""
                                     << "complete" << 204 << "X-A=1" << QByteArray() << true;
    QTest::newRow("304 has no body") << QByteArray("HTTP/1.1 304 Not Modified\r\nContent-Length: 9\r\n\r\n")
                                     << false << ""
                                     << "complete" << 304 << "Content-Length=9" << QByteArray() << true;
    QTest::newRow("HEAD has no body")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n") << true << ""
        << "complete" << 200 << "Content-Length=100" << QByteArray() << true;
    QTest::newRow("connection: close")
        << QByteArray("HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}") << false
        << ""
        << "complete" << 404 << "Connection=close|Content-Length=2" << QByteArray("{}") << false;
    // HTTP/1.0 is not kept alive unless it says Keep-Alive; the value matches regardless of case.
    QTest::newRow("HTTP/1.0") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx") << false << ""
                              << "complete" << 200 << "Content-Length=1" << QByteArray("x") << false;
    QTest::newRow("HTTP/1.0, keep-alive")
        << QByteArray("HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 1\r\n\r\nx") << false
        << ""
        << "complete" << 200 << "Connection=Keep-Alive|Content-Length=1" << QByteArray("x") << true;
    // Lines ending in a bare LF are accepted, and the reason phrase may be missing.
    QTest::newRow("bare line ends, no reason")
        << QByteArray("HTTP/1.1 200\nContent-Length: 2\n\nok") << false << ""
        << "complete" << 200 << "Content-Length=2" << QByteArray("ok") << true;
    // The body stops at its length. Extra bytes after the reply make the connection unusable, so
    // keepAlive is false.
    QTest::newRow("bytes after the reply")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokEXTRA") << false << ""
        << "complete" << 200 << "Content-Length=2" << QByteArray("ok") << false;
    // A known length not reached is incomplete even after an orderly close.
    QTest::newRow("cut by a close") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello")
                                    << false << "orderly"
                                    << "incomplete" << 200 << "Content-Length=10" << QByteArray("hello")
                                    << false;
    // Status 0 and no headers until the head has been read in full.
    QTest::newRow("cut in the head") << QByteArray("HTTP/1.1 200 OK\r\nContent-Le") << false << "orderly"
                                     << "incomplete" << 0 << "" << QByteArray() << false;
    QTest::newRow("malformed status line") << QByteArray("HTP/1.1 200 OK\r\n\r\n") << false << ""
                                           << "error" << 0 << "" << QByteArray() << false;
    QTest::newRow("status not a number") << QByteArray("HTTP/1.1 2x0 OK\r\n\r\n") << false << ""
                                         << "error" << 0 << "" << QByteArray() << false;
    QTest::newRow("header without colon") << QByteArray("HTTP/1.1 200 OK\r\nNoColon\r\n\r\n") << false << ""
                                          << "error" << 0 << "" << QByteArray() << false;
    // Length values that disagree, or a negative length, are errors once the head is read. The
    // status and headers already parsed are still reported.
    QTest::newRow("lengths that disagree")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2, 3\r\n\r\nok") << false << ""
        << "error" << 200 << "Content-Length=2, 3" << QByteArray() << false;
    QTest::newRow("negative length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n") << false
                                     << ""
                                     << "error" << 200 << "Content-Length=-1" << QByteArray() << false;
    QTest::newRow("malformed chunk size")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n") << false << ""
        << "error" << 200 << "Transfer-Encoding=chunked" << QByteArray() << false;
    // Chunk data not followed by a line end is an error. The 2 bytes read before it stay in
    // body().
    QTest::newRow("chunk without its line end")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nokX\r\n0\r\n\r\n") << false
        << ""
        << "error" << 200 << "Transfer-Encoding=chunked" << QByteArray("ok") << false;
}

void TestHttpMessages::replyParser()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, head);
    QFETCH(QString, close);
    QFETCH(QString, outcome);
    QFETCH(int, status);
    QFETCH(QString, headers);
    QFETCH(QByteArray, body);
    QFETCH(bool, keepAlive);

    // The same bytes in one read and one byte per read: a split anywhere changes nothing.
    for (const int piece : {int(input.size()), 1}) {
        HttpReplyParser parser(head);
        for (int at = 0; at < input.size(); at += piece)
            parser.feed(input.mid(at, piece));
        // An empty close column means connectionClosed is never called. Otherwise the flag tells
        // an orderly close from a cut.
        if (!close.isEmpty())
            parser.connectionClosed(close == QLatin1String("orderly"));
        // An error outranks completeness, so an errored parser is never reported as complete.
        const QString got = parser.hasError() ? "error" : parser.isComplete() ? "complete" : "incomplete";
        QCOMPARE(got, outcome);
        // Every error has a text, and the text stays empty when there is no error.
        QCOMPARE(parser.hasError(), !parser.errorText().isEmpty());
        QCOMPARE(parser.status(), status);
        QCOMPARE(headerText(parser.headers()), headers);
        QCOMPARE(parser.body(), body);
        // keepAlive is only meaningful for a finished reply, so it is checked only then.
        if (outcome == QLatin1String("complete"))
            QCOMPARE(parser.keepAlive(), keepAlive);
        // bytesFed counts every byte given, including those past the end of the reply.
        QCOMPARE(parser.bytesFed(), qint64(input.size()));
    }
}

void TestHttpMessages::lineBounds_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("error"); // empty: the reply completes with the body "hello"

    // MaxHeadBytes bounds the whole head from the status line to the blank line. MaxChunkLineBytes
    // bounds one chunk-size line.
    const qint64 head = HttpReplyParser::MaxHeadBytes;
    const qint64 chunkLine = HttpReplyParser::MaxChunkLineBytes;
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray rest = "hello\r\n0\r\n\r\n";
    // Each kind of line at its bound and one byte past it; the line ends are counted.
    for (const qint64 over : {0, 1}) {
        const QString past = over ? QStringLiteral(", one byte past") : QStringLiteral(", at the bound");
        const QByteArray lengthHead = "\r\nContent-Length: 5\r\n\r\n";
        // The filler is the reason phrase, so the status line alone takes almost all of the head's
        // bytes.
        QTest::newRow(qPrintable("status line" + past))
            << filledTo("HTTP/1.1 200 ", 'r', lengthHead, head + over) + "hello"
            << (over ? "unreadable reply: head too large" : "");
        QTest::newRow(qPrintable("header line" + past))
            << filledTo("HTTP/1.1 200 OK\r\nX-Pad: ", 'a', lengthHead, head + over) + "hello"
            << (over ? "unreadable reply: head too large" : "");
        QTest::newRow(qPrintable("chunk extension" + past))
            << chunked + filledTo("5;", 'e', "\r\n", chunkLine + over) + rest
            << (over ? "unreadable reply: chunk size line too long" : "");
        // Padding counts toward the chunk-line bound whether it is an extension or blanks after
        // the size.
        QTest::newRow(qPrintable("blanks after a chunk size" + past))
            << chunked + filledTo("5", ' ', "\r\n", chunkLine + over) + rest
            << (over ? "unreadable reply: chunk size line too long" : "");
        QTest::newRow(qPrintable("last chunk's extension" + past))
            << chunked + "5\r\nhello\r\n" + filledTo("0;", 'e', "\r\n", chunkLine + over) + "\r\n"
            << (over ? "unreadable reply: chunk size line too long" : "");
        // The trailers share the head's bound.
        QTest::newRow(qPrintable("trailer line" + past))
            << chunked + "5\r\nhello\r\n0\r\n" +
                   filledTo("X-T: ", 't', "\r\n\r\n", head - chunked.size() + over)
            << (over ? "unreadable reply: trailers too large" : "");
    }
    // Chunk data followed by more than a chunk line's worth of bytes with no line end fails,
    // instead of waiting forever.
    QTest::newRow("no line end after a chunk's data")
        << chunked + "5\r\nhello" + QByteArray(chunkLine + 1, 'x')
        << "unreadable reply: malformed chunk: "
           "no line end after its data";
}

void TestHttpMessages::lineBounds()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, error);

    // Whole, in 16 KiB pieces and byte by byte: one outcome.
    for (const int piece : {int(input.size()), 16 * 1024, 1}) {
        HttpReplyParser parser;
        // Feeding stops at the first error, as a connection would.
        for (int at = 0; at < input.size() && !parser.hasError(); at += piece)
            parser.feed(input.mid(at, piece));
        QCOMPARE(parser.errorText(), error);
        if (error.isEmpty()) {
            QVERIFY(parser.isComplete());
            QCOMPARE(parser.body(), QByteArray("hello"));
        }
        // Whether it completes or fails, the parser keeps none of its input afterwards.
        QCOMPARE(parser.inputBytesHeld(), 0);
    }
}

void TestHttpMessages::inputLetGoOnceComplete()
{
    // A large piece that finishes a reply is not kept as the parser's input buffer.
    const QByteArray chunks =
        QByteArray::number(8 * 1024 * 1024, 16) + "\r\n" + QByteArray(8 * 1024 * 1024, 'x') + "\r\n0\r\n\r\n";
    // In the second case the head lacks its final line end, so the same large feed completes both
    // the head and the 8 MiB chunk.
    for (const QByteArray& first : {QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"),
                                    QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n")}) {
        HttpReplyParser parser;
        parser.feed(first);
        parser.feed(first.endsWith("\r\n\r\n") ? chunks : "\r\n" + chunks);
        QVERIFY(parser.isComplete());
        QCOMPARE(parser.body().size(), 8 * 1024 * 1024);
        QCOMPARE(parser.inputBytesHeld(), 0);
    }
}

void TestHttpMessages::requestHead_data()
{
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<Headers>("headers");
    QTest::addColumn<QByteArray>("body"); // empty: no body
    QTest::addColumn<QByteArray>("expected");

    // The channel's headers, in the order they are set. The request head must keep this order.
    const Headers channel = {{"Accept", "*/*"},
                             {"Accept-Language", "en"},
                             {"Content-Type", "application/json;charset=UTF-8"},
                             {"Cookie", "JSESSIONID=abc; Path=/cgw/api"}};
    // The encoded path and query are sent exactly as given. Host carries the port because 8443 is
    // not the default for https.
    QTest::newRow("GET, encoded path and query")
        << QByteArray("GET") << QUrl::fromEncoded("https://127.0.0.1:8443/cgw/aps/a%2Fb?listSize=10&z=x%26y")
        << channel << QByteArray()
        << QByteArray("GET /cgw/aps/a%2Fb?listSize=10&z=x%26y HTTP/1.1\r\nHost: 127.0.0.1:8443\r\n"
                      "Accept: */*\r\nAccept-Language: en\r\nContent-Type: application/json;charset=UTF-8\r\n"
                      "Cookie: JSESSIONID=abc; Path=/cgw/api\r\nConnection: keep-alive\r\n\r\n");
    // The channel's Content-Type is dropped. The body's type then goes after Connection, followed
    // by Content-Length 13, the byte count of {"name": "x"}.
    QTest::newRow("PATCH, the body's type replaces the header")
        << QByteArray("PATCH") << QUrl("https://ctl.example:8443/v7_0/aps/AA:BB") << channel
        << QByteArray(R"({"name": "x"})")
        << QByteArray(
               "PATCH /v7_0/aps/AA:BB HTTP/1.1\r\nHost: ctl.example:8443\r\nAccept: */*\r\n"
               "Accept-Language: en\r\nCookie: JSESSIONID=abc; Path=/cgw/api\r\nConnection: keep-alive\r\n"
               "Content-Type: text/json\r\nContent-Length: 13\r\n\r\n");
    // Port 443 is left out of Host. The IPv6 address stays bracketed, and an empty path is sent as
    // "/".
    QTest::newRow("port 443 and IPv6")
        << QByteArray("DELETE") << QUrl("https://[::1]:443") << Headers() << QByteArray()
        << QByteArray("DELETE / HTTP/1.1\r\nHost: [::1]\r\nConnection: keep-alive\r\n\r\n");
    // The zone is removed from Host.
    QTest::newRow("IPv6 with a zone, which stays on this machine")
        << QByteArray("GET") << QUrl("https://[fe80::1%25eth0]:8443/x") << Headers() << QByteArray()
        << QByteArray("GET /x HTTP/1.1\r\nHost: [fe80::1]:8443\r\nConnection: keep-alive\r\n\r\n");
    // The caller's Connection, Content-Length and Host are dropped whatever their case, so the
    // framing stays under the channel's control. Other headers such as Accept are kept.
    QTest::newRow("framing stays the channel's")
        << QByteArray("GET") << QUrl("https://h:1/x")
        << Headers{{"connection", "close"}, {"Content-Length", "9"}, {"Host", "other"}, {"Accept", "*/*"}}
        << QByteArray()
        << QByteArray("GET /x HTTP/1.1\r\nHost: h:1\r\nAccept: */*\r\nConnection: keep-alive\r\n\r\n");
}

void TestHttpMessages::requestHead()
{
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    QFETCH(QByteArray, method);
    QFETCH(QUrl, url);
    QFETCH(Headers, headers);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    // A body is announced only when one is given. The content type passed in is used only in that
    // case, which is why the GET rows have no text/json.
    QCOMPARE(httpRequestHead(method, url, headers, !body.isEmpty(), "text/json", body.size()), expected);
}

void TestHttpMessages::connectionsKeepTheirZone()
{
    // The same address on two links may be two machines: neither a kept-alive connection nor a
    // trusted certificate passes from one to the other.
    const QUrl eth0("https://[fe80::1%25eth0]:8443/x");
    const QUrl eth1("https://[fe80::1%25eth1]:8443/x");
    // connectionHost keeps the zone, with the %25 decoded to '%'. connectionAddress then tells the
    // two links apart.
    QCOMPARE(connectionHost(eth0), QStringLiteral("fe80::1%eth0"));
    QVERIFY(connectionAddress(eth0) != connectionAddress(eth1));
}

void TestHttpMessages::idIsExactlyOnePathSegment_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("segment"); // as it goes out; empty: never requested

    // Colons are allowed inside a path segment, so a MAC goes out unchanged.
    QTest::newRow("MAC keeps its colons") << "00:00:5E:00:53:01"
                                          << "00:00:5E:00:53:01";
    // The slash is encoded, so the id stays one segment and its dots cannot climb the path.
    QTest::newRow("slash") << "a/../b"
                           << "a%2F..%2Fb";
    QTest::newRow("query and fragment") << "z?x=1#y"
                                        << "z%3Fx%3D1%23y";
    // The '%' itself is encoded, so decoding gives back the literal text "%2E%2E" rather than
    // "..".
    QTest::newRow("percent") << "%2E%2E"
                             << "%252E%252E";
    QTest::newRow("blanks") << " a b "
                            << "%20a%20b%20";
    QTest::newRow("line break") << "a\nb\r\n"
                                << "a%0Ab%0D%0A";
    // Non-ASCII text is sent as percent-encoded UTF-8.
    QTest::newRow("non-ASCII") << QStringLiteral("Caf\u00e9 \u2713") << "Caf%C3%A9%20%E2%9C%93";
    QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600") << "%F0%9F%98%80";
    // Only "." and ".." are dot segments; other runs of dots are sent as they are.
    QTest::newRow("three dots") << "..."
                                << "...";
    QTest::newRow("dots with text") << "..a."
                                    << "..a.";
    // Dot segments, the empty id and malformed UTF-16 are refused, so no request is made.
    QTest::newRow("dot") << "." << QString();
    QTest::newRow("two dots") << ".." << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("lone high surrogate") << QString(QChar(0xD800)) << QString();
    QTest::newRow("lone low surrogate inside")
        << QStringLiteral("AA:") + QChar(0xDC00) + QStringLiteral(":BB") << QString();
    QTest::newRow("surrogates in the wrong order") << QString(QChar(0xDE00)) + QChar(0xD83D) << QString();
}

// The id reaches the controller as one segment that decodes to exactly the id, or not at all.
void TestHttpMessages::idIsExactlyOnePathSegment()
{
    QFETCH(QString, id);
    QFETCH(QString, segment);
    // apiUrl builds on this global base, so every row sets it first.
    AppVars::CVURL = QStringLiteral("https://127.0.0.1:8443/cgw/api/public");

    // The id sits between two fixed pieces, so its encoding is checked in the middle of a real
    // path.
    const ApiPath path =
        ApiPath(QStringLiteral("/v7_0/aps/")).segment(id).text(QStringLiteral("/operational/summary"));

    QCOMPARE(path.isRequestable(), !segment.isEmpty());
    if (segment.isEmpty()) {
        QVERIFY(path.refusal().startsWith(QStringLiteral("not requested: ")));
        QVERIFY(path.encoded().isEmpty());
        return;
    }
    QVERIFY(path.refusal().isEmpty());
    const QByteArray head = httpRequestHead("GET", apiUrl(path), {}, false, QByteArray(), 0);
    // Skips "GET " (4 bytes) and takes everything up to the protocol version: the request target
    // as sent.
    const QByteArray target = head.mid(4, head.indexOf(" HTTP/1.1\r\n") - 4);
    QCOMPARE(target, "/cgw/api/public/v7_0/aps/" + segment.toLatin1() + "/operational/summary");
    const QByteArrayList segments = target.split('/');
    // Split on '/': an empty first part, then cgw, api, public, v7_0, aps, the id, operational and
    // summary, so 9 parts with the id at index 6.
    QCOMPARE(segments.size(), 9);
    QCOMPARE(QUrl::fromPercentEncoding(segments.at(6)), id);
}

void TestHttpMessages::queryValueIsExact()
{
    const QString prefix = QStringLiteral("/v7_0/aps?zoneId=");
    // A query value has no dot segments: any text but invalid Unicode stands as itself.
    QCOMPARE(ApiPath(prefix).queryValue(QStringLiteral("..")).encoded(), prefix + "..");
    QCOMPARE(ApiPath(prefix).queryValue(QString()).encoded(), prefix);
    // &, = and # are encoded, so the value cannot start another parameter or a fragment.
    QCOMPARE(ApiPath(prefix).queryValue(QStringLiteral("a&b=c#d")).encoded(), prefix + "a%26b%3Dc%23d");
    const ApiPath lone = ApiPath(prefix).queryValue(QString(QChar(0xD800)));
    QVERIFY(!lone.isRequestable());
    QCOMPARE(lone.refusal(), QStringLiteral("not requested: the id is not valid Unicode text"));
}

// No widgets are built here, so a core application is enough.
QTEST_GUILESS_MAIN(TestHttpMessages)
#include "test_httpmessages.moc"
