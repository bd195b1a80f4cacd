// The reply reading that the features share: parsing, values as text, the zone AP list envelope and
// the reasons for a reply that never arrived. Each feature's own wording is tested with it.
#include "controller/requestchannel.h"
#include "features/replyreading.h"
#include "features/zoneaplistreply.h"

#include <QJsonDocument>
#include <QtTest>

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
};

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

void TestReplyReading::parseObject_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<ReplyProblem::Kind>("kind");
    QTest::addColumn<QString>("parseError");
    QTest::addColumn<int>("offset");
    QTest::newRow("object") << QByteArray(R"( {"a": 1} )") << ReplyProblem::None << "" << 0;
    QTest::newRow("cut off") << QByteArray(R"({"description":)") << ReplyProblem::NotJson
                             << "unterminated object" << 15;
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
    QCOMPARE(ReplyReading::parseObject(json, &object, &problem), kind == ReplyProblem::None);
    QCOMPARE(problem.kind, kind);
    QCOMPARE(problem.parseError, parseError);
    QCOMPARE(problem.offset, offset);
    if (kind == ReplyProblem::None)
        QCOMPARE(object.value(QLatin1String("a")).toInt(), 1);
}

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
    QTest::newRow("beyond double precision") << "9007199254740993"
                                             << "9007199254740993";
    QTest::newRow("fraction") << "37.4219"
                              << "37.4219";
    QTest::newRow("exponent, whole") << "1e3"
                                     << "1000";
    QTest::newRow("true") << "true"
                          << "true";
    QTest::newRow("false") << "false"
                           << "false";
    QTest::newRow("null") << "null"
                          << "";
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
    const ZoneApListReply reply =
        ZoneApListReply::read(R"({"totalCount":9,"hasMore":true,"list":[{"mac":"b"},7,{"mac":"a"},null]})");
    QCOMPARE(reply.outcome, ZoneApListReply::Outcome::Listed);
    QCOMPARE(reply.totalCount, qint64(9));
    QCOMPARE(QJsonDocument(reply.list).toJson(QJsonDocument::Compact),
             QByteArray(R"([{"mac":"b"},7,{"mac":"a"},null])"));
}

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
    QTest::newRow("time-out, partial body")
        << 0 << int(ChannelReply::TimedOut) << QByteArray("{\"tot")
        << "reply cut off: nothing more arrived within 5 seconds, after 5 bytes of the body" << false;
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
    reply.errorText = QStringLiteral("reset");
    QCOMPARE(ReplyReading::noReplyReason(reply), noReply);
    QCOMPARE(ReplyReading::hasErrorStatus(reply), errorStatus);
}

QTEST_GUILESS_MAIN(TestReplyReading)
#include "test_replyreading.moc"

void TestReplyReading::excerpt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short stays") << R"({"message":"busy"})" << 20 << R"({"message":"busy"})";
    QTest::newRow("line breaks and blanks folded") << "<p>\r\n  a\tb</p>\n" << 20 << "<p> a b</p>";
    QTest::newRow("cut with an ellipsis") << "abcdefghij" << 5 << "abcd\u2026";
    QTest::newRow("no blank before the ellipsis") << "abc defgh" << 5 << "abc\u2026";
    QTest::newRow("no half of a surrogate pair") << "abc\U0001F600xyz" << 5 << "abc\u2026";
}

void TestReplyReading::excerpt()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, expected);
    QCOMPARE(ReplyReading::excerpt(text, maxChars), expected);
}
