/*
 * Tests the helpers behind the override batch without a controller. apListMacAddresses reads the
 * MACs out of list text, and settingRequests turns an OverrideRemovalPlan into one request per
 * chosen setting. overrideKeyPath builds the encoded key path, and keyRemovalOutcome and
 * settingOutcome judge a ChannelReply into a StepOutcome. Replies are built by hand, so each
 * outcome case is fixed by status, body and transport error alone.
 */
#include "controller/requestchannel.h"
#include "features/csv.h"
#include "features/overrides/aplistcsv.h"
#include "features/overrides/settingrequest.h"
#include "features/overrides/stepoutcome.h"

#include <QtTest>

class TestOverridesLogic : public QObject
{
    Q_OBJECT
private slots:
    void apListRule_data();
    void apListRule();
    void inventoryFileGivesEveryAp();
    void settingRequestsFollowChoices_data();
    void settingRequestsFollowChoices();
    void pathsEncodeOutsideValues();
    void outcomesJudgeByStatus_data();
    void outcomesJudgeByStatus();
};

namespace {
const QString Mac = QStringLiteral("02:1a:2b:3c:4d:5e");
// Uppercase twin of Mac, differing in its last pair; the cases check that case is kept.
const QString Mac2 = QStringLiteral("02:1A:2B:3C:4D:5F");

// errorCode 0 leaves only the HTTP status and body to judge; the outcome table pairs -1 with a
// time-out and 1 with a refused connection.
ChannelReply reply(int status, const QByteArray& body, int errorCode = 0, const QString& errorText = {})
{
    ChannelReply r;
    r.status = status;
    r.body = body;
    r.errorCode = errorCode;
    r.errorText = errorText;
    return r;
}
} // namespace

// The first field, once blanks outside or inside its quotes are trimmed and the quotes removed,
// must be six colon-separated hex pairs in either case. Such a field is returned as written and
// the rest of the line is ignored; any other line, heading lines too, gives nothing.
void TestOverridesLogic::apListRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("macs");

    QTest::newRow("bare lines, no end after last") << Mac + "\n" + Mac2 << QStringList{Mac, Mac2};
    QTest::newRow("CR and CR LF line ends") << Mac + "\r" + Mac2 + "\r\n" << QStringList{Mac, Mac2};
    QTest::newRow("empty file") << QString() << QStringList{};
    QTest::newRow("blank lines only") << QStringLiteral("\n  \r\n\t\n") << QStringList{};
    QTest::newRow("heading anywhere") << "\"MAC\",\"Name\"\n" + Mac + ",a\nMAC,Name\n" << QStringList{Mac};
    QTest::newRow("quoted, case kept") << "\"" + Mac2 + "\",\"x\"" << QStringList{Mac2};
    QTest::newRow("blanks around are trimmed") << "  " + Mac + " ,x" << QStringList{Mac};
    QTest::newRow("blanks inside quotes are trimmed") << "\" " + Mac + " \"" << QStringList{Mac};
    QTest::newRow("byte-order mark") << QChar(0xFEFF) + Mac << QStringList{Mac};
    // Duplicates are kept, one entry per line.
    QTest::newRow("same address twice") << Mac + "\n" + Mac << QStringList{Mac, Mac};
    QTest::newRow("other fields ignored") << Mac + ",a,b,c,d,e,f,g,h,i,j" << QStringList{Mac};
    // A quoted line break in a later field does not start a new line.
    QTest::newRow("quoted line break in a later field") << "\"" + Mac + "\",\"one\ntwo\"\n"
                                                        << QStringList{Mac};
    QTest::newRow("hyphens") << QStringLiteral("02-1A-2B-3C-4D-5E") << QStringList{};
    QTest::newRow("no separators") << QStringLiteral("021A2B3C4D5E") << QStringList{};
    QTest::newRow("word before address") << "ap " + Mac << QStringList{};
    // Seven pairs, a short last group, trailing quotes or path characters make the field no
    // address; the line is skipped, not cut down to a MAC.
    QTest::newRow("seven pairs") << "00:" + Mac << QStringList{};
    QTest::newRow("short last group") << QStringLiteral("02:1a:2b:3c:4d:5") << QStringList{};
    QTest::newRow("two closing quotes") << Mac + "\"\"" << QStringList{};
    QTest::newRow("path characters after address") << Mac + "/../zones" << QStringList{};
    // A comma inside the quoted first cell belongs to the cell, which is then no address.
    QTest::newRow("comma inside quoted first cell") << "\"" + Mac + ",more\",x" << QStringList{};
    QTest::newRow("semicolon separated") << Mac + ";name;desc" << QStringList{};
    // The address must be the first field; one further along is not read.
    QTest::newRow("empty first field") << ",," + Mac << QStringList{};
}

void TestOverridesLogic::apListRule()
{
    QFETCH(QString, text);
    QFETCH(QStringList, macs);
    QCOMPARE(apListMacAddresses(text), macs);
}

// A 16-column heading and two AP lines are written with Csv::line, each AP's second field holding
// a comma and quotes; reading must still give both MACs in order.
void TestOverridesLogic::inventoryFileGivesEveryAp()
{
    QStringList heading;
    for (int i = 0; i < 16; ++i)
        heading << (i == 0 ? QStringLiteral("MAC") : QStringLiteral("Col%1").arg(i));
    QString text = Csv::line(heading);
    for (const QString& mac : {Mac, Mac2}) {
        QStringList fields{mac, QStringLiteral("Lobby, east \"A\"")};
        while (fields.size() < 16)
            fields << QString();
        text += Csv::line(fields);
    }
    QCOMPARE(apListMacAddresses(text), (QStringList{Mac, Mac2}));
}

void TestOverridesLogic::settingRequestsFollowChoices_data()
{
    QTest::addColumn<int>("radio24");
    QTest::addColumn<int>("radio50");
    QTest::addColumn<int>("ipMode");
    QTest::addColumn<QStringList>("expected"); // body|path|ok entry|error prefix|error marker

    // The enums travel through the table as int, so the table needs no metatype for them; the test
    // casts them back.
    const int off = int(RadioServiceChoice::Off), on = int(RadioServiceChoice::On),
              skip = int(RadioServiceChoice::Skip);
    const int dynamic = int(IpModeChoice::ForceDynamic), ipSkip = int(IpModeChoice::Skip);
    const QString ap = "/v7_0/aps/" + Mac;

    // Skip on all three choices gives no request.
    QTest::newRow("all skip") << skip << skip << ipSkip << QStringList{};
    // One request per non-skip choice, 2G before IP and 5G; IP goes to the /network path, while
    // the radios go to the AP itself. Each entry reads body|path|ok entry|error prefix|error
    // marker.
    QTest::newRow("2G off, IP dynamic")
        << off << skip << dynamic
        << QStringList{"{\"wlanService24Enabled\": false}|" + ap + "|2G, |2G (| - 2G ERROR",
                       "{\"ipType\": \"Dynamic\"}|" + ap + "/network|IP, |IP (| - IP ERROR"};
    QTest::newRow("2G on, 5G on") << on << on << ipSkip
                                  << QStringList{
                                         "{\"wlanService24Enabled\": true}|" + ap + "|2G, |2G (| - 2G ERROR",
                                         "{\"wlanService50Enabled\": true}|" + ap + "|5G, |5G (| - 5G ERROR"};
    QTest::newRow("5G off") << skip << off << ipSkip
                            << QStringList{"{\"wlanService50Enabled\": false}|" + ap +
                                           "|5G, |5G (| - 5G ERROR"};
}

void TestOverridesLogic::settingRequestsFollowChoices()
{
    QFETCH(int, radio24);
    QFETCH(int, radio50);
    QFETCH(int, ipMode);
    QFETCH(QStringList, expected);
    // Plan fields left unset send no request, which the next test relies on when it takes the
    // first request as the IP one.
    OverrideRemovalPlan plan;
    plan.radio24 = RadioServiceChoice(radio24);
    plan.radio50 = RadioServiceChoice(radio50);
    plan.ipMode = IpModeChoice(ipMode);
    QStringList actual;
    for (const SettingRequest& r : settingRequests(plan, Mac))
        actual << QStringList{r.body, r.path.encoded(), r.okEntry, r.errorPrefix, r.errorMarker}.join('|');
    QCOMPARE(actual, expected);
}

void TestOverridesLogic::pathsEncodeOutsideValues()
{
    QCOMPARE(overrideKeyPath(Mac, QStringLiteral("wifi24")).encoded(), "/v7_0/aps/" + Mac + "/wifi24");
    // Outside values are percent-encoded as single segments: "/", "?", blank and "#" become %2F,
    // %3F, %20 and %23, so "a/../b?c" can neither climb the path nor start a query.
    QCOMPARE(overrideKeyPath(QStringLiteral("a/../b?c"), QStringLiteral("x y#z")).encoded(),
             QStringLiteral("/v7_0/aps/a%2F..%2Fb%3Fc/x%20y%23z"));
    OverrideRemovalPlan plan;
    plan.ipMode = IpModeChoice::ForceDynamic;
    // The IP request's path encodes the MAC the same way.
    QCOMPARE(settingRequests(plan, QStringLiteral("a?b")).value(0).path.encoded(),
             QStringLiteral("/v7_0/aps/a%3Fb/network"));
}

void TestOverridesLogic::outcomesJudgeByStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reason");

    // Success is judged by status alone: 204 without a body and 200 with one both pass.
    QTest::newRow("204 empty") << 204 << QByteArray() << 0 << QString() << true << QString();
    QTest::newRow("200 with body") << 200 << QByteArray("{}") << 0 << QString() << true << QString();
    // A failing status with a body gives the body verbatim as the reason, line breaks too; without
    // a body the reason is "HTTP" and the status.
    QTest::newRow("404 with body") << 404 << QByteArray("{\"message\":\"no such AP\"}\nline 2") << 0
                                   << QString() << false
                                   << QStringLiteral("{\"message\":\"no such AP\"}\nline 2");
    QTest::newRow("500 without body")
        << 500 << QByteArray() << 0 << QString() << false << QStringLiteral("HTTP 500");
    // Status 0 means no HTTP reply: errorCode -1 reads as a time-out, code 1 as "connection
    // failed: " plus errorText.
    QTest::newRow("time-out") << 0 << QByteArray() << -1 << QString() << false
                              << QStringLiteral("no reply within 5 seconds");
    QTest::newRow("refused") << 0 << QByteArray() << 1 << QStringLiteral("Connection refused") << false
                             << QStringLiteral("connection failed: Connection refused");
}

void TestOverridesLogic::outcomesJudgeByStatus()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, errorCode);
    QFETCH(QString, errorText);
    QFETCH(bool, ok);
    QFETCH(QString, reason);
    const ChannelReply r = reply(status, body, errorCode, errorText);

    // The same reply goes through both helpers; a key's entries carry its name, "syslog", while a
    // setting's carry its marker, "5G".
    const StepOutcome key = keyRemovalOutcome(QStringLiteral("syslog"), r);
    QCOMPARE(key.ok, ok);
    QCOMPARE(key.logPiece, ok ? QStringLiteral(" (OK!) .. ") : " (ERROR: " + reason + ") .. ");
    QCOMPARE(key.cellEntry, ok ? QStringLiteral("syslog, ") : "syslog (" + reason + "), ");

    OverrideRemovalPlan plan;
    plan.radio50 = RadioServiceChoice::Off;
    // With only radio50 set, the plan gives a single request, the 5G one, so value(0) is it.
    const StepOutcome setting = settingOutcome(settingRequests(plan, Mac).value(0), r);
    QCOMPARE(setting.ok, ok);
    // A setting's failure puts the reason on its own line after " - 5G ERROR", while a key's
    // failure keeps it inline in parentheses.
    QCOMPARE(setting.logPiece, ok ? QStringLiteral("...OK!\n") : " - 5G ERROR\n" + reason + "\n");
    QCOMPARE(setting.cellEntry, ok ? QStringLiteral("5G, ") : "5G (" + reason + "), ");
}

QTEST_MAIN(TestOverridesLogic)
#include "test_overrides_logic.moc"
