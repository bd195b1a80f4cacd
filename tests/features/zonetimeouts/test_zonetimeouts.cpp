/*
 * Checks the zone time-out helpers with data-driven Qt tests. The first pair covers the PATCH body
 * built from two time-out strings, the second covers the zone paths built from an id, and the
 * third sorts a channel reply into usable or a problem text. Each `_data` function fills a table
 * of rows, and its paired slot fetches one row per run.
 */
#include "controller/requestchannel.h"
#include "features/zonetimeouts/zonetimeouts.h"

#include <QtTest>

// ChannelReply must be a registered metatype before `addColumn<ChannelReply>` and `QFETCH` can
// carry it as a column.
Q_DECLARE_METATYPE(ChannelReply)

class TestZoneTimeouts : public QObject
{
    Q_OBJECT
private slots:
    void timeoutBody_data();
    void timeoutBody();
    void zonePathsEncodeTheId();
    void zoneReply_data();
    void zoneReply();
};

void TestZoneTimeouts::timeoutBody_data()
{
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("controller");
    QTest::addColumn<QString>("body"); // empty: refused

    // The expected body holds the numbers exactly as given here, so each row states the canonical
    // form the helper must produce.
    const auto body = [](const char* gw, const char* cv) {
        return QStringLiteral("{\"gatewayLossTimeoutInSec\": %1, \"serverLossTimeoutInSec\": %2}")
            .arg(QLatin1String(gw), QLatin1String(cv));
    };
    QTest::newRow("design values") << "1800"
                                   << "7200" << body("1800", "7200");
    QTest::newRow("both disabled") << "0"
                                   << "0" << body("0", "0");
    QTest::newRow("upper limit") << "86400"
                                 << "86400" << body("86400", "86400");
    // Surrounding blanks are trimmed: " 60 " and "\t120" become 60 and 120.
    QTest::newRow("blanks around") << " 60 "
                                   << "\t120" << body("60", "120");
    // "0060" becomes 60 and "000000" becomes 0, so the JSON never carries a leading zero.
    QTest::newRow("leading zeros dropped") << "0060"
                                           << "000000" << body("60", "0");

    // From here on every row expects refusal, which the null QString in the body column stands
    // for.
    QTest::newRow("gateway empty") << ""
                                   << "7200" << QString();
    QTest::newRow("controller blank") << "1800"
                                      << "  " << QString();
    // 86401 is one above the accepted upper limit of 86400 shown in the row above.
    QTest::newRow("above limit") << "86401"
                                 << "7200" << QString();
    QTest::newRow("negative") << "1800"
                              << "-1" << QString();
    QTest::newRow("plus sign") << "+1800"
                               << "7200" << QString();
    QTest::newRow("fraction") << "1800.0"
                              << "7200" << QString();
    QTest::newRow("exponent") << "1e3"
                              << "7200" << QString();
    QTest::newRow("hex") << "0x10"
                         << "7200" << QString();
    QTest::newRow("inner blank") << "18 00"
                                 << "7200" << QString();
    // A value that would splice a second member into the JSON must be refused rather than copied
    // in.
    QTest::newRow("injected member") << "1, \"x\": 2"
                                     << "7200" << QString();
    // Twenty digits exceed the range of any 64-bit integer, so the check must not wrap or
    // truncate.
    QTest::newRow("huge") << "99999999999999999999"
                          << "7200" << QString();
    // Digits outside ASCII are refused even though Unicode counts them as digits.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662") << "7200" << QString();
}

void TestZoneTimeouts::timeoutBody()
{
    QFETCH(QString, gateway);
    QFETCH(QString, controller);
    QFETCH(QString, body);

    const std::optional<QString> built = rebootTimeoutBody(gateway, controller);
    // An empty expected body means refusal, so no row can ask for an empty body to be built.
    if (body.isEmpty()) {
        QVERIFY(!built);
    } else {
        QVERIFY(built);
        QCOMPARE(*built, body);
    }
}

void TestZoneTimeouts::zonePathsEncodeTheId()
{
    // A plain id goes into the path unchanged under /v7_0/orvzones.
    QCOMPARE(zonePath(QStringLiteral("3f2a-11")).encoded(), QStringLiteral("/v7_0/orvzones/3f2a-11"));
    // The characters '/', '?', '=' and '#' in the id become %2F, %3F, %3D and %23, so the id stays
    // one path segment and cannot climb with ".." or start a query or fragment.
    QCOMPARE(rebootTimeoutPath(QStringLiteral("../x?y=1#z")).encoded(),
             QStringLiteral("/v7_0/orvzones/..%2Fx%3Fy%3D1%23z/apRebootTimeout"));
}

void TestZoneTimeouts::zoneReply_data()
{
    QTest::addColumn<ChannelReply>("reply");
    QTest::addColumn<QString>("problem"); // empty: usable

    const auto reply = [](int status, const char* body) {
        ChannelReply r;
        r.status = status;
        r.body = body;
        return r;
    };
    // Only errorCode is set, so status and body keep their defaults.
    ChannelReply timedOut;
    timedOut.errorCode = ChannelReply::TimedOut;

    QTest::newRow("zone object") << reply(200, "{\"id\":\"z1\",\"name\":\"A\"}") << QString();
    // A 2xx object counts as usable even when its members read like an error.
    QTest::newRow("error object with 2xx") << reply(200, "{\"success\":false}") << QString();
    // For an error status with a body, the problem text begins with that body.
    QTest::newRow("error status") << reply(404, "{\"message\":\"no zone\"}")
                                  << QStringLiteral("{\"message\":\"no zone\"}");
    // With no body, the problem falls back to "HTTP <status>".
    QTest::newRow("error status without body") << reply(500, "") << QStringLiteral("HTTP 500");
    QTest::newRow("time-out") << timedOut << QStringLiteral("no reply within 5 seconds");
    QTest::newRow("empty 2xx") << reply(200, "") << QStringLiteral("empty reply");
    // A body of only blanks and line breaks counts as empty.
    QTest::newRow("blanks only") << reply(200, "  \r\n") << QStringLiteral("empty reply");
    QTest::newRow("array") << reply(200, "[1,2]") << QStringLiteral("reply is not a JSON object");
    QTest::newRow("HTML page") << reply(200, "<html>login</html>") << QStringLiteral("reply is not JSON");
}

void TestZoneTimeouts::zoneReply()
{
    QFETCH(ChannelReply, reply);
    QFETCH(QString, problem);

    const QString found = zoneReplyProblem(reply);
    // Only the prefix of the problem is compared, so the helper may append detail; QVERIFY2 prints
    // the actual text when the check fails.
    if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.startsWith(problem), qPrintable(found));
}

// No QApplication object is created, since these tests need no event loop.
QTEST_APPLESS_MAIN(TestZoneTimeouts)
#include "test_zonetimeouts.moc"
