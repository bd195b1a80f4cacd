// The reply reading that the features share: parsing, values as text, the zone AP list envelope and
// the reasons for a reply that never arrived. Each feature's own wording is tested with it.
#include "controller/requestchannel.h"
#include "features/replyreading.h"
#include "features/zoneaplistreply.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QtTest>

// Lets these enum types serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(ZoneApListReply::Outcome)
Q_DECLARE_METATYPE(ReplyProblem::Kind)

class TestReplyReading : public QObject
{
    Q_OBJECT
private slots:
    void isBlank_data();
    void isBlank();
    void parseObject_data();
    void parseObject();
    void valueText_data();
    void valueText();
    void zoneApList_data();
    void zoneApList();
    void zoneApListKeepsEveryEntry();
    void failedReply_data();
    void failedReply();
    void excerpt_data();
    void excerpt();
    void bodyExcerpt_data();
    void bodyExcerpt();
    void failureCellText_data();
    void failureCellText();
    void hostilePagesTakeLinearTime_data();
    void hostilePagesTakeLinearTime();
};

// Only JSON's own whitespace (space, tab, CR and LF) makes a body blank. A form feed does not.
void TestReplyReading::isBlank_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("JSON's blanks") << " \t\r\n " << true;
    QTest::newRow("form feed") << "\f" << false;
    QTest::newRow("empty object") << "{}" << false;
}

void TestReplyReading::isBlank()
{
    QFETCH(QString, body);
    QFETCH(bool, blank);
    QCOMPARE(ReplyReading::isBlank(body), blank);
}

// parseError and offset hold the parser's message and position. Both stay empty and 0 when the
// input parses, including when it is an array.
void TestReplyReading::parseObject_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<ReplyProblem::Kind>("kind");
    QTest::addColumn<QString>("parseError");
    QTest::addColumn<int>("offset");
    QTest::newRow("object") << QByteArray(R"( {"a": 1} )") << ReplyProblem::None << "" << 0;
    // The input is 15 characters, so the error is reported at its very end.
    QTest::newRow("cut off") << QByteArray(R"({"description":)") << ReplyProblem::NotJson
                             << "unterminated object" << 15;
    // The parser fails at position 1, just after the leading 'S'.
    QTest::newRow("text") << QByteArray("Service Unavailable") << ReplyProblem::NotJson << "illegal value"
                          << 1;
    QTest::newRow("array") << QByteArray("[1]") << ReplyProblem::NotObject << "" << 0;
}

void TestReplyReading::parseObject()
{
    QFETCH(QByteArray, json);
    QFETCH(ReplyProblem::Kind, kind);
    QFETCH(QString, parseError);
    QFETCH(int, offset);
    QJsonObject object;
    ReplyProblem problem;
    // The return value is true exactly when the kind is None.
    QCOMPARE(ReplyReading::parseObject(json, &object, &problem), kind == ReplyProblem::None);
    QCOMPARE(problem.kind, kind);
    QCOMPARE(problem.parseError, parseError);
    QCOMPARE(problem.offset, offset);
    if (kind == ReplyProblem::None)
        QCOMPARE(object.value(QLatin1String("a")).toInt(), 1);
}

// Each value is wrapped in [ ] so scalars parse too. The test then reads element 0 of the array.
void TestReplyReading::valueText_data()
{
    QTest::addColumn<QString>("json"); // the value inside [ ]
    QTest::addColumn<QString>("expected");
    QTest::newRow("string unchanged") << R"(" a, \"b\"\n ")"
                                      << " a, \"b\"\n ";
    QTest::newRow("whole number") << "36"
                                  << "36";
    QTest::newRow("negative") << "-7"
                              << "-7";
    QTest::newRow("zero") << "0"
                          << "0";
    // This number cannot be held exactly by a double, yet its text must come back digit for digit.
    QTest::newRow("beyond double precision") << "9007199254740993"
                                             << "9007199254740993";
    QTest::newRow("fraction") << "37.4219"
                              << "37.4219";
    // A whole value written with an exponent comes back as plain digits.
    QTest::newRow("exponent, whole") << "1e3"
                                     << "1000";
    QTest::newRow("true") << "true"
                          << "true";
    QTest::newRow("false") << "false"
                           << "false";
    // null gives empty text, not the word "null".
    QTest::newRow("null") << "null"
                          << "";
    // An object comes back as compact JSON, with its spaces removed.
    QTest::newRow("object") << R"({"a": [1, 2]})"
                            << R"({"a":[1,2]})";
}

void TestReplyReading::valueText()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    const QJsonDocument document =
        QJsonDocument::fromJson((QLatin1Char('[') + json + QLatin1Char(']')).toUtf8());
    QVERIFY(document.isArray());
    QCOMPARE(ReplyReading::valueText(document.array().at(0)), expected);
}

// A blank body or an object with no members is Empty. A count of zero or less is NoAps. A positive
// count, or a count given as text, is Listed even with an empty list. Anything else is Unreadable,
// with the problem's kind and member name.
void TestReplyReading::zoneApList_data()
{
    using Outcome = ZoneApListReply::Outcome;
    QTest::addColumn<QString>("body");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<ReplyProblem::Kind>("kind");
    QTest::addColumn<QString>("member");
    QTest::addColumn<qint64>("totalCount");

    QTest::newRow("empty") << "" << Outcome::Empty << ReplyProblem::None << "" << qint64(0);
    QTest::newRow("blanks") << " \t\r\n " << Outcome::Empty << ReplyProblem::None << "" << qint64(0);
    QTest::newRow("no members") << "{}" << Outcome::Empty << ReplyProblem::None << "" << qint64(0);
    QTest::newRow("no members, spaced") << " { } " << Outcome::Empty << ReplyProblem::None << "" << qint64(0);
    QTest::newRow("no APs") << R"({"totalCount":0,"list":[]})" << Outcome::NoAps << ReplyProblem::None << ""
                            << qint64(0);
    // No list is needed when the count is not positive. Compare the "no list" row, where a count
    // of 2 makes the missing list a problem.
    QTest::newRow("negative count") << R"({"totalCount":-3})" << Outcome::NoAps << ReplyProblem::None << ""
                                    << qint64(-3);
    QTest::newRow("one AP") << R"({"totalCount":1,"list":[{"mac":"A"}]})" << Outcome::Listed
                            << ReplyProblem::None << "" << qint64(1);
    QTest::newRow("count as text") << R"({"totalCount":"2","list":[]})" << Outcome::Listed
                                   << ReplyProblem::None << "" << qint64(2);
    QTest::newRow("count positive, list empty")
        << R"({"totalCount":3,"list":[]})" << Outcome::Listed << ReplyProblem::None << "" << qint64(3);
    QTest::newRow("count beyond double precision")
        << R"({"totalCount":9007199254740993,"list":[]})" << Outcome::Listed << ReplyProblem::None << ""
        << qint64(9007199254740993);
    QTest::newRow("not JSON") << "<html>502</html>" << Outcome::Unreadable << ReplyProblem::NotJson << ""
                              << qint64(0);
    QTest::newRow("cut off") << R"({"totalCount":3,"li)" << Outcome::Unreadable << ReplyProblem::NotJson << ""
                             << qint64(0);
    QTest::newRow("form feed only") << "\f" << Outcome::Unreadable << ReplyProblem::NotJson << ""
                                    << qint64(0);
    QTest::newRow("empty array") << "[]" << Outcome::Unreadable << ReplyProblem::NotObject << "" << qint64(0);
    QTest::newRow("no totalCount") << R"({"list":[]})" << Outcome::Unreadable << ReplyProblem::MemberMissing
                                   << "totalCount" << qint64(0);
    QTest::newRow("count of letters") << R"({"totalCount":"many","list":[]})" << Outcome::Unreadable
                                      << ReplyProblem::NotWholeNumber << "totalCount" << qint64(0);
    QTest::newRow("fractional count") << R"({"totalCount":1.5,"list":[]})" << Outcome::Unreadable
                                      << ReplyProblem::NotWholeNumber << "totalCount" << qint64(0);
    // The count is read before the list, so it still shows 2 even though the reply is Unreadable.
    QTest::newRow("no list") << R"({"totalCount":2})" << Outcome::Unreadable << ReplyProblem::MemberMissing
                             << "list" << qint64(2);
    QTest::newRow("null list") << R"({"totalCount":2,"list":null})" << Outcome::Unreadable
                               << ReplyProblem::NotArray << "list" << qint64(2);
}

void TestReplyReading::zoneApList()
{
    QFETCH(QString, body);
    QFETCH(ZoneApListReply::Outcome, outcome);
    QFETCH(ReplyProblem::Kind, kind);
    QFETCH(QString, member);
    QFETCH(qint64, totalCount);
    const ZoneApListReply reply = ZoneApListReply::read(body);
    QCOMPARE(reply.outcome, outcome);
    QCOMPARE(reply.problem.kind, kind);
    QCOMPARE(reply.problem.member, member);
    QCOMPARE(reply.totalCount, totalCount);
}

// The features judge the entries themselves, so none is dropped or changed here.
void TestReplyReading::zoneApListKeepsEveryEntry()
{
    // The list mixes objects, a number and null, with "b" before "a". hasMore is ignored.
    const ZoneApListReply reply =
        ZoneApListReply::read(R"({"totalCount":9,"hasMore":true,"list":[{"mac":"b"},7,{"mac":"a"},null]})");
    QCOMPARE(reply.outcome, ZoneApListReply::Outcome::Listed);
    QCOMPARE(reply.totalCount, qint64(9));
    // The compact text shows every entry kept, unchanged and in its order.
    QCOMPARE(QJsonDocument(reply.list).toJson(QJsonDocument::Compact),
             QByteArray(R"([{"mac":"b"},7,{"mac":"a"},null])"));
}

// noReplyReason is empty whenever no transport failure is recorded, whatever the status.
// hasErrorStatus is true for 302 and 404 here, and false for 200 and for 0, which means nothing
// arrived.
void TestReplyReading::failedReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("noReply");
    QTest::addColumn<bool>("errorStatus");
    QTest::newRow("ok") << 200 << 0 << QByteArray("{}") << "" << false;
    QTest::newRow("nothing arrived yet") << 0 << 0 << QByteArray() << "" << false;
    QTest::newRow("not found") << 404 << 0 << QByteArray("{}") << "" << true;
    QTest::newRow("redirect") << 302 << 0 << QByteArray() << "" << true;
    // Five bytes of body arrived before the time-out: {"tot is 5 characters.
    QTest::newRow("time-out, partial body")
        << 0 << int(ChannelReply::TimedOut) << QByteArray("{\"tot")
        << "reply cut off: nothing more arrived within 5 seconds, after 5 bytes of the body" << false;
    // A failure code other than TimedOut wins even after status 200, and the reply's errorText is
    // shown after "connection failed: ".
    QTest::newRow("connection failed after a status")
        << 200 << 99 << QByteArray("{\"list\":[") << "connection failed: reset" << false;
}

void TestReplyReading::failedReply()
{
    QFETCH(int, status);
    QFETCH(int, errorCode);
    QFETCH(QByteArray, body);
    QFETCH(QString, noReply);
    QFETCH(bool, errorStatus);
    ChannelReply reply;
    reply.status = status;
    reply.errorCode = errorCode;
    reply.body = body;
    // Set on every row, but it appears only where a failure code is present.
    reply.errorText = QStringLiteral("reset");
    QCOMPARE(ReplyReading::noReplyReason(reply), noReply);
    QCOMPARE(ReplyReading::hasErrorStatus(reply), errorStatus);
}

// No widgets are used, so the tests run without a GUI application. The slot definitions below
// still belong to the class declared above.
QTEST_GUILESS_MAIN(TestReplyReading)
#include "test_replyreading.moc"

void TestReplyReading::excerpt_data()
{
    // excerpt turns each run of whitespace into one space, trims both ends, and cuts to maxChars
    // with the ellipsis counted.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short stays") << R"({"message":"busy"})" << 20 << R"({"message":"busy"})";
    QTest::newRow("line breaks and blanks folded") << "<p>\r\n  a\tb</p>\n" << 20 << "<p> a b</p>";
    // With a limit of 5, four characters are kept and the ellipsis makes the fifth.
    QTest::newRow("cut with an ellipsis") << "abcdefghij" << 5 << "abcd\u2026";
    // The cut would leave "abc " before the ellipsis, so the trailing blank is dropped too.
    QTest::newRow("no blank before the ellipsis") << "abc defgh" << 5 << "abc\u2026";
    // The emoji takes two UTF-16 units at positions 3 and 4. Keeping four units would split it, so
    // the cut falls at 3.
    QTest::newRow("no half of a surrogate pair") << "abc\U0001F600xyz" << 5 << "abc\u2026";
}

void TestReplyReading::excerpt()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, expected);
    QCOMPARE(ReplyReading::excerpt(text, maxChars), expected);
}

void TestReplyReading::bodyExcerpt_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    // A body counts as a page under a text/html type, in any case and with parameters, or when it
    // opens with a doctype or an html tag. A page gives its first non-blank title, or else its
    // text without markup. Any other body is only folded and cut.
    const QString page = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>500 Internal Server Error</title>
<style>h1 { color: red }</style></head>
<body><h1>Internal Server Error</h1><p>Please try again.</p></body></html>)";
    QTest::newRow("title") << QByteArray("text/html; charset=utf-8") << page << "500 Internal Server Error";
    QTest::newRow("type in any case, page without a doctype")
        << QByteArray("Text/HTML;Charset=UTF-8") << "<head><title>502 Bad Gateway</title></head>"
        << "502 Bad Gateway";
    // Markup and comments inside the title are dropped and references decoded. &nbsp; ends up as
    // an ordinary space, and only the first title counts.
    QTest::newRow("title with markup, comments and references inside")
        << QByteArray("text/html")
        << "<title>\n 503 <b>Service</b>&nbsp;<!-- note -->Unavailable &amp; "
           "<i>busy</title><title>second</title>"
        << "503 Service Unavailable & busy";
    // Style and script contents are skipped even when they hold tags or a title. Block elements
    // and line breaks separate words.
    QTest::newRow("no title: the text without markup")
        << QByteArray("text/html")
        << "<html><head><style>p { content: \"</p>\" }</style>\n"
           "<script>if (a < b && c > d) { x = \"<title>no</title>\"; }</script></head>\n"
           "<body><!-- a note --><h1>Gateway&#32;Timeout</h1><p>The proxy waited &gt; 60 s for "
           "<code>/aps</code>.</p><p>&copy; &#x2014; &lt;admin&gt;</p><br>Bye<hr/></body></html>"
        << "Gateway Timeout The proxy waited > 60 s for /aps. \u00A9 \u2014 <admin> Bye";
    QTest::newRow("blank title: the text")
        << QByteArray("text/html") << "<title> &nbsp; </title><p>Down for maintenance</p>"
        << "Down for maintenance";
    QTest::newRow("unclosed title read as text") << QByteArray("text/html") << "<html><title>Bad Gateway <b>x"
                                                 << "Bad Gateway x";
    QTest::newRow("page without any text") << QByteArray("text/html") << "<html><body></body></html>"
                                           << "";
    // A byte order mark and blank lines before the doctype still mark a page, even under a JSON
    // type.
    QTest::newRow("doctype under another type")
        << QByteArray("application/json;charset=UTF-8")
        << "\uFEFF\r\n<!doctype HTML>\n<html><title>Maintenance</title></html>"
        << "Maintenance";
    // An html tag in any case, with a line break before its '>', marks a page when there is no
    // type.
    QTest::newRow("html opening without a type")
        << QByteArray() << "<HTML\n><BODY>Proxy &amp; error</BODY></HTML>"
        << "Proxy & error";
    // 199 characters plus the ellipsis: a page excerpt is cut at 200.
    QTest::newRow("long title cut") << QByteArray("text/html")
                                    << "<title>" + QString(300, QLatin1Char('x')) + "</title>"
                                    << QString(199, QLatin1Char('x')) + QChar(0x2026);

    // Anything that is not plainly a page stays as it came, folded and cut as ever.
    QTest::newRow("JSON untouched") << QByteArray("application/json;charset=UTF-8")
                                    << R"({"message": "a <b>c</b> &amp; <title>d</title>"})"
                                    << R"({"message": "a <b>c</b> &amp; <title>d</title>"})";
    QTest::newRow("text mentioning a tag") << QByteArray("text/plain") << "Use <html> &amp;\n<p>"
                                           << "Use <html> &amp; <p>";
    QTest::newRow("fragment without a type") << QByteArray() << "<p>Error</p>"
                                             << "<p>Error</p>";
    // Only the exact element name html counts, not a longer name that starts with it.
    QTest::newRow("longer element name") << QByteArray() << "<htmlx>Error</htmlx>"
                                         << "<htmlx>Error</htmlx>";
    // An XML prolog in front stops the body from counting as a page, even with an html element
    // inside.
    QTest::newRow("XML") << QByteArray("application/xml") << "<?xml version=\"1.0\"?><html>x</html>"
                         << "<?xml version=\"1.0\"?><html>x</html>";
    QTest::newRow("html-like type") << QByteArray("text/htmlx") << "<p>x</p>"
                                    << "<p>x</p>";

    // Malformed pages.
    QTest::newRow("references out of range or unknown")
        << QByteArray("text/html")
        << "&#1114112; &#0; &#xD800; &#99999999999999999999999; &#x1F600; &#65 &#; &bogus; &ampx; &amp"
        << "\uFFFD \uFFFD \uFFFD \uFFFD \U0001F600 &#65 &#; &bogus; &ampx; &amp";
    // Everything from an unclosed '<' to the end is dropped.
    QTest::newRow("unclosed tag") << QByteArray("text/html") << "<p>Error</p><a href=\"x>y"
                                  << "Error";
    QTest::newRow("unclosed quote") << QByteArray("text/html") << "Error<a title='x>y</a>z"
                                    << "Error";
    // A quoted '>' does not end a tag. A quote in the middle of an attribute name does not start
    // quoting, so "d" survives.
    QTest::newRow("quoted '>' inside a tag")
        << QByteArray("text/html") << "<a title=\"x > y\" b=c>link</a> <a b\"c>d</a>"
        << "link d";
    QTest::newRow("unclosed comment") << QByteArray("text/html") << "Error <!-- <p>hidden</p>"
                                      << "Error";
    // "<!-->" counts as a complete, empty comment.
    QTest::newRow("empty comment") << QByteArray("text/html") << "a<!-->b"
                                   << "ab";
    QTest::newRow("unclosed script") << QByteArray("text/html") << "Error<script>alert(1)"
                                     << "Error";
    // A script ends only at "</script", in any case, with optional blanks before '>'. Neither
    // "</scripts>" nor "</ script>" ends it.
    QTest::newRow("script end look-alikes")
        << QByteArray("text/html") << "a<script>x</scripts>y</ script></SCRIPT >b"
        << "a b";
    // A '<' not followed by a tag name stays as text. "</ >" is dropped, and a trailing "</" is
    // kept.
    QTest::newRow("lone angle brackets") << QByteArray("text/html") << "a < b <3 c </ > d </"
                                         << "a < b <3 c d </";
    // "<!x>", "<?...?>" and "</3>" are removed as bogus markup.
    QTest::newRow("bogus declarations") << QByteArray("text/html") << "<!x>a<?php echo 1 ?>b</3>c"
                                        << "abc";
}

void TestReplyReading::bodyExcerpt()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QCOMPARE(ReplyReading::bodyExcerpt(contentType, body), expected);
}

// A page gives its excerpt. A page with no text, or no body at all, gives "HTTP" and the status.
// Any other body is shown whole, and a transport failure takes precedence over all of these.
void TestReplyReading::failureCellText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    const QByteArray page = "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n"
                            "<body><h1>Bad Gateway</h1><p>The proxy got no answer.</p></body></html>\n";
    // The declared charset has no bearing here, since the page is ASCII.
    QTest::newRow("page under text/html")
        << 502 << 0 << QByteArray("text/html; charset=iso-8859-1") << page << "502 Bad Gateway";
    QTest::newRow("page under the JSON type")
        << 502 << 0 << QByteArray("application/json;charset=UTF-8") << page << "502 Bad Gateway";
    QTest::newRow("page without a title")
        << 503 << 0 << QByteArray("text/html") << QByteArray("<p>Down for\n<b>maintenance</b></p>")
        << "Down for maintenance";
    QTest::newRow("page without any text: the status")
        << 502 << 0 << QByteArray("text/html") << QByteArray("<html><body></body></html>") << "HTTP 502";

    // Any other body stays whole, line breaks and length included.
    const QByteArray longJson =
        "{\"message\": \"" + QByteArray(300, 'x') + "\",\n \"html\": \"<title>t</title>\"}";
    // Not cut at 200 and not folded, unlike a page excerpt.
    QTest::newRow("JSON whole") << 400 << 0 << QByteArray("application/json;charset=UTF-8") << longJson
                                << QString::fromUtf8(longJson);
    QTest::newRow("plain text as it came")
        << 500 << 0 << QByteArray("text/plain") << QByteArray("  busy\r\n  <p>later</p>")
        << "  busy\r\n  <p>later</p>";
    QTest::newRow("no body") << 500 << 0 << QByteArray("text/html") << QByteArray() << "HTTP 500";
    // A cut page is no answer of the controller's: the reason says so and shows nothing of it.
    QTest::newRow("page cut by the time-out")
        << 502 << int(ChannelReply::TimedOut) << QByteArray("text/html") << QByteArray("<title>502")
        << "reply cut off: nothing more arrived within 5 seconds, after 10 bytes of the body";
}

void TestReplyReading::failureCellText()
{
    QFETCH(int, status);
    QFETCH(int, errorCode);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    ChannelReply reply;
    reply.status = status;
    reply.errorCode = errorCode;
    reply.body = body;
    reply.headers.append({QByteArrayLiteral("content-type"), contentType});
    QCOMPARE(ReplyReading::failureCellText(reply), expected);
}

// Pages a few megabytes long, built so that any rescanning from each '<', '&' or opening tag would
// take minutes; read once they take milliseconds.
void TestReplyReading::hostilePagesTakeLinearTime_data()
{
    // n is 2^21, so each body runs to about two million characters.
    const int n = 1 << 21;
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    // Titles that never close leave no text at all.
    QTest::newRow("unclosed titles") << QStringLiteral("<title>").repeated(n / 7) << "";
    QTest::newRow("end tag look-alikes in a script")
        << "<script>" + QStringLiteral("</scrip").repeated(n / 7) << "";
    QTest::newRow("tags without an end") << "<p>x" + QStringLiteral("<a").repeated(n / 2) << "x";
    QTest::newRow("declarations without an end") << "x" + QStringLiteral("<!x").repeated(n / 3) << "x";
    QTest::newRow("unquoted values") << "<p>x<a " + QStringLiteral("b=").repeated(n / 2) << "x";
    // "&#" plus 197 digits plus the ellipsis is the 200-character limit. The unfinished reference
    // is kept as text.
    QTest::newRow("long reference") << "&#" + QString(n, QLatin1Char('9'))
                                    << "&#" + QString(197, QLatin1Char('9')) + QChar(0x2026);
    // "&" plus 198 letters plus the ellipsis is again 200 characters.
    QTest::newRow("long name") << "&" + QString(n, QLatin1Char('a'))
                               << "&" + QString(198, QLatin1Char('a')) + QChar(0x2026);
    // Over half a million tag-and-newline pairs fold into a single space between x and y.
    QTest::newRow("blanks between tags") << "x" + QStringLiteral("<p>\n").repeated(n / 4) + "y"
                                         << "x y";
}

void TestReplyReading::hostilePagesTakeLinearTime()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(ReplyReading::bodyExcerpt("text/html", body), expected);
    // Three seconds is the bound for each row, and the elapsed milliseconds are printed when it
    // fails.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
}
