// The session's logic that needs no window: address check, log-in body, reply judgement.
#include "app/appvars.h"
#include "controller/apiurl.h"
#include "controller/httprequesthead.h"
#include "controller/requestchannel.h"
#include "controller/sessionreplies.h"
#include "controller/sessionrequests.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Qt Test runs each private slot as a test. A slot with the _data suffix fills the table that its
// same-named test reads row by row through QFETCH.
class TestSessionLogic : public QObject
{
    Q_OBJECT
private slots:
    void controllerAddressIsChecked_data();
    void controllerAddressIsChecked();
    void acceptedAddressIsTheHostConnectedTo_data();
    void acceptedAddressIsTheHostConnectedTo();
    void loginBodyKeepsItsTextAndEscapesValues();
    void loginReplyIsJudged_data();
    void loginReplyIsJudged();
    void zoneListIsRead_data();
    void zoneListIsRead();
    void zoneListReportsZonesBeyondTheReply();
    void zonesSortByNameKeepingTheirIds();
    void onlyTheExactSessionEndedReplyEndsTheSession_data();
    void onlyTheExactSessionEndedReplyEndsTheSession();
};

// Rows for controllerAddress, with the port given as text. An empty expected base URL marks a row
// the check must refuse, so one column carries both the verdict and the accepted URL.
void TestSessionLogic::controllerAddressIsChecked_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("baseUrl"); // empty: not valid

    // The accepted rows show the base is built as https, the host, a colon, the port, then the
    // fixed path /cgw/api/public.
    QTest::newRow("IPv4") << "10.0.0.5"
                          << "8443"
                          << "https://10.0.0.5:8443/cgw/api/public";
    QTest::newRow("host name") << "ctrl-1.example.com"
                               << "443"
                               << "https://ctrl-1.example.com:443/cgw/api/public";
    // Blanks around both fields are dropped before the check, while a blank inside the address, as
    // in the "blank inside" row, is refused.
    QTest::newRow("blanks trimmed") << "  10.0.0.5 "
                                    << " 8443  "
                                    << "https://10.0.0.5:8443/cgw/api/public";
    // IPv6 is accepted only in brackets; the bare "::1" row below is refused even though it is a
    // well-formed address.
    QTest::newRow("IPv6 in brackets") << "[::1]"
                                      << "8443"
                                      << "https://[::1]:8443/cgw/api/public";
    // Port 1 and port 65535 are the accepted bounds; the rows for 0 and 65536 show both neighbours
    // outside them are refused.
    QTest::newRow("lowest port") << "localhost"
                                 << "1"
                                 << "https://localhost:1/cgw/api/public";
    QTest::newRow("highest port") << "localhost"
                                  << "65535"
                                  << "https://localhost:65535/cgw/api/public";
    QTest::newRow("IPv6 without brackets") << "::1"
                                           << "8443"
                                           << "";
    QTest::newRow("empty address") << ""
                                   << "8443"
                                   << "";
    QTest::newRow("blank address") << "   "
                                   << "8443"
                                   << "";
    // Each of these rows tries to carry a path, query, second port or user part into the URL
    // through the address field; each must be refused rather than folded into the base URL.
    QTest::newRow("path in address") << "10.0.0.5/evil?x="
                                     << "8443"
                                     << "";
    QTest::newRow("port in address") << "10.0.0.5:9443"
                                     << "8443"
                                     << "";
    QTest::newRow("user in address") << "me@10.0.0.5"
                                     << "8443"
                                     << "";
    QTest::newRow("blank inside") << "10.0 .0.5"
                                  << "8443"
                                  << "";
    // An out-of-range part and a three-part dotted address are both refused, so the check does not
    // fill in or wrap IPv4 parts.
    QTest::newRow("bad IPv4") << "999.1.1.1"
                              << "8443"
                              << "";
    QTest::newRow("short IPv4") << "10.0.0"
                                << "8443"
                                << "";
    QTest::newRow("bad IPv6") << "[1:2:3]"
                              << "8443"
                              << "";
    QTest::newRow("port zero") << "10.0.0.5"
                               << "0"
                               << "";
    QTest::newRow("port too big") << "10.0.0.5"
                                  << "65536"
                                  << "";
    // The port must be plain decimal digits: letters, any sign including "+", a trailing path or
    // an empty field are all refused.
    QTest::newRow("port not a number") << "10.0.0.5"
                                       << "84a3"
                                       << "";
    QTest::newRow("port negative") << "10.0.0.5"
                                   << "-1"
                                   << "";
    QTest::newRow("port with sign") << "10.0.0.5"
                                    << "+443"
                                    << "";
    QTest::newRow("port empty") << "10.0.0.5"
                                << ""
                                << "";
    QTest::newRow("port with path") << "10.0.0.5"
                                    << "8443/x"
                                    << "";
}

// The verdict must match the table. On refusal the base URL must stay empty and problem must hold
// text, so a caller never gets a usable URL from a refused check and always has a message to show.
void TestSessionLogic::controllerAddressIsChecked()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, baseUrl);

    const ControllerAddress checked = controllerAddress(address, port);
    QCOMPARE(checked.valid, !baseUrl.isEmpty());
    if (checked.valid) {
        QCOMPARE(checked.baseUrl, baseUrl);
    } else {
        QVERIFY(checked.baseUrl.isEmpty());
        QVERIFY(!checked.problem.isEmpty());
    }
}

// Rows checking that accepted text is the very host a connection is made to, not only a URL that
// parses.
void TestSessionLogic::acceptedAddressIsTheHostConnectedTo_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("baseUrl"); // empty: refused as not valid
    QTest::addColumn<QString>("host");    // the host the connection is made to

    // The helper builds the expected base with port 8443, which the test below passes. urlHost is
    // the host as it appears in the URL and host is what connectionHost must return; the two
    // differ for IPv6 brackets and zone escapes.
    const auto accepted = [](const char* name, const QString& address, const QString& urlHost,
                             const QString& host) {
        QTest::newRow(name) << address << QStringLiteral("https://%1:8443/cgw/api/public").arg(urlHost)
                            << host;
    };
    accepted("name", "ctrl-1.example.com", "ctrl-1.example.com", "ctrl-1.example.com");
    // Names are stored lower-cased, and a trailing root dot is kept as typed.
    accepted("name in capitals", "CTRL-1.Example.COM", "ctrl-1.example.com", "ctrl-1.example.com");
    accepted("name with the root's dot", "ctrl.example.com.", "ctrl.example.com.", "ctrl.example.com.");
    // QUrl shows such a name in Unicode; DNS is asked for the form typed.
    accepted("punycode name", "xn--bcher-kva.de", "xn--bcher-kva.de", "xn--bcher-kva.de");
    // A hex-like label is accepted when another label or a trailing root dot keeps the whole text
    // from reading as IPv4, unlike the refused "0x7f000001" row.
    accepted("name with a hex-like label", "a.0x7f", "a.0x7f", "a.0x7f");
    accepted("hex-like name with the root's dot", "0x7f000001.", "0x7f000001.", "0x7f000001.");
    accepted("IPv4", "10.0.0.5", "10.0.0.5", "10.0.0.5");
    // A leading zero is accepted and dropped when it leaves the value unchanged; the refused rows
    // further down have leading zeros that change what the part means.
    accepted("IPv4, a leading zero that changes nothing", "10.0.0.05", "10.0.0.5", "10.0.0.5");
    accepted("IPv6", "[::1]", "[::1]", "::1");
    // IPv6 is lower-cased and compressed in both the URL and the connection host.
    accepted("IPv6 in capitals, written out", "[FE80:0:0:0:0:0:0:ABCD]", "[fe80::abcd]", "fe80::abcd");
    accepted("IPv4-mapped IPv6", "[::ffff:10.0.0.5]", "[::ffff:10.0.0.5]", "::ffff:10.0.0.5");
    // The zone's "%" is escaped as "%25" inside the URL, while connectionHost must give back the
    // raw zone, e.g. "fe80::1%eth0".
    accepted("IPv6 with a zone", "[fe80::1%eth0]", "[fe80::1%25eth0]", "fe80::1%eth0");
    accepted("IPv6 with a numbered zone", "[fe80::1%2]", "[fe80::1%252]", "fe80::1%2");
    // The field holds an address, not a URL: "%25" is zone 25, not an escaped "%".
    accepted("IPv6 with zone 25", "[fe80::1%25]", "[fe80::1%2525]", "fe80::1%25");

    // Refused rows carry an empty base and host; the test then expects the one fixed problem
    // message.
    const auto refused = [](const char* name, const QString& address) {
        QTest::newRow(name) << address << QString() << QString();
    };
    // Leading-zero parts whose value would differ if read as octal.
    refused("octal parts, 8.1.1.1", "010.001.001.001");
    refused("octal part, 192.168.1.8", "192.168.001.010");
    refused("name read as hex IPv4", "0x7f000001");
    refused("name read as hex IPv4, capitals", "0X7F000001");
    refused("name read as binary IPv4", "0b1");
    refused("name read as IPv4 by parts", "0x0.0x0");
    // A "%" with no zone after it is refused rather than dropped.
    refused("IPv6 with an empty zone", "[fe80::1%]");
    // Blanks around the field are trimmed; a line break inside the brackets is no address.
    refused("IPv6 with a line feed", "[::1\n]");
    refused("IPv6 with a line feed after its zone", "[fe80::1%eth0\n]");
    refused("IPv6 with a blank in its zone", "[fe80::1%eth 0]");
}

void TestSessionLogic::acceptedAddressIsTheHostConnectedTo()
{
    QFETCH(QString, address);
    QFETCH(QString, baseUrl);
    QFETCH(QString, host);

    // The port is fixed here, matching the 8443 the accepted helper writes into each expected
    // base.
    const ControllerAddress checked = controllerAddress(address, QStringLiteral("8443"));
    if (baseUrl.isEmpty()) {
        QVERIFY(!checked.valid);
        QCOMPARE(checked.problem, QStringLiteral("The controller address is not valid: enter a host name or "
                                                 "an IP address (an IPv6 address in brackets)."));
        return;
    }
    QVERIFY2(checked.valid, qPrintable(checked.problem));
    QCOMPARE(checked.baseUrl, baseUrl);
    // A request's URL is made from the stored base, as the session stores it.
    AppVars::CVURL = checked.baseUrl;
    const QUrl request = apiUrl(QStringLiteral("/v7_0/session"));
    AppVars::CVURL.clear();
    QVERIFY(request.isValid());
    // The host must come back unescaped and without brackets, e.g. "::1" for a base holding
    // "[::1]".
    QCOMPARE(connectionHost(request), host);
}

void TestSessionLogic::loginBodyKeepsItsTextAndEscapesValues()
{
    // Pins the exact text, including its spacing, member order and the fixed "+08:00" offset, so
    // any change in layout fails here.
    QCOMPARE(
        loginBody(QStringLiteral("admin"), QStringLiteral("s3cret pw")),
        QStringLiteral(R"({"username": "admin","password": "s3cret pw","timeZoneUtcOffset": "+08:00"})"));

    // Feeds a quote, a backslash, a line feed and a non-ASCII letter, and checks that a JSON
    // parser returns each value unchanged.
    const QString user = QStringLiteral("ad\"min");
    const QString password = QStringLiteral("p\"w\\x\n\u00e9");
    const QString body = loginBody(user, password);
    QJsonParseError error;
    const QJsonObject parsed = QJsonDocument::fromJson(body.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(parsed.value(QLatin1String("username")).toString(), user);
    // Compared without printing: the password must never reach the test output.
    QVERIFY(parsed.value(QLatin1String("password")).toString() == password);
    QCOMPARE(parsed.value(QLatin1String("timeZoneUtcOffset")).toString(), QStringLiteral("+08:00"));
    // Three members prove the escaping opened no extra key, e.g. the quote in the user name did
    // not end its string early.
    QCOMPARE(parsed.size(), 3);
}

void TestSessionLogic::loginReplyIsJudged_data()
{
    // errorCode is the network error (0 for none, -1 in the timed-out rows); setCookie is the raw
    // Set-Cookie header; outcome is stored as int so the enum fits a test column.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QByteArray>("setCookie");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("cookie");

    using O = LoginReply::Outcome;
    // Expected cookies show the whole header line is kept, attributes included.
    const QByteArray cookie = "JSESSIONID=abc123; Path=/wsg; Secure; HttpOnly";
    QTest::newRow("logged in") << QByteArray(R"({"controllerVersion":"5.2.1.0.515"})") << 0 << cookie
                               << int(O::LoggedIn) << "5.2.1.0.515" << QString::fromLatin1(cookie);
    // A numeric version is read as the text "6".
    QTest::newRow("numeric version") << QByteArray(R"({"controllerVersion":6})") << 0 << cookie
                                     << int(O::LoggedIn) << "6" << QString::fromLatin1(cookie);
    // A header value holding a line break keeps only its first line as the cookie.
    QTest::newRow("first of several cookies") << QByteArray(R"({"controllerVersion":"5"})") << 0
                                              << QByteArray("a=1; Path=/\nb=2") << int(O::LoggedIn) << "5"
                                              << "a=1; Path=/";
    // A JSON object without controllerVersion gives NoVersion with version "0", while non-JSON
    // bodies give an empty version; the two failures stay distinguishable.
    QTest::newRow("rejected") << QByteArray(R"({"message":"Bad credentials","errorCode":201})") << 0
                              << QByteArray() << int(O::NoVersion) << "0" << QString();
    QTest::newRow("empty reply") << QByteArray() << 0 << QByteArray() << int(O::NoVersion) << "0"
                                 << QString();
    QTest::newRow("blank reply") << QByteArray(" \r\n") << 0 << QByteArray() << int(O::NoVersion) << "0"
                                 << QString();
    // With error -1 and no body the outcome is still NoVersion; TimedOut is given only when a
    // version was read, and then the cookie is dropped.
    QTest::newRow("time-out without reply")
        << QByteArray() << -1 << QByteArray() << int(O::NoVersion) << "0" << QString();
    QTest::newRow("version but timed out") << QByteArray(R"({"controllerVersion":"5.2"})") << -1 << cookie
                                           << int(O::TimedOut) << "5.2" << QString();
    // A version with no cookie header gives NoCookie but keeps the version.
    QTest::newRow("version but no cookie") << QByteArray(R"({"controllerVersion":"5.2"})") << 0
                                           << QByteArray() << int(O::NoCookie) << "5.2" << QString();
    QTest::newRow("not JSON") << QByteArray("<html>Bad gateway</html>") << 0 << QByteArray()
                              << int(O::NotJson) << QString() << QString();
    // A JSON array is NotJson even with a valid cookie; only an object is read.
    QTest::newRow("JSON array") << QByteArray(R"([{"controllerVersion":"5"}])") << 0 << cookie
                                << int(O::NotJson) << QString() << QString();
}

void TestSessionLogic::loginReplyIsJudged()
{
    QFETCH(QByteArray, body);
    QFETCH(int, errorCode);
    QFETCH(QByteArray, setCookie);
    QFETCH(int, outcome);
    QFETCH(QString, version);
    QFETCH(QString, cookie);

    // The reply is built by hand: status 200 when there is no error, 0 otherwise. The header is
    // added only when the column is non-empty, so rows without a cookie carry no header at all.
    ChannelReply reply;
    reply.body = body;
    reply.errorCode = errorCode;
    reply.status = errorCode == 0 ? 200 : 0;
    if (!setCookie.isEmpty())
        reply.headers.append({QByteArrayLiteral("set-cookie"), setCookie});
    const LoginReply judged = judgeLoginReply(reply);
    QCOMPARE(int(judged.outcome), outcome);
    QCOMPARE(judged.version, version);
    QCOMPARE(judged.cookie, cookie);
}

void TestSessionLogic::zoneListIsRead_data()
{
    // compactJson is the reply written back compact, with keys in sorted order ("list" before
    // "totalCount") and unknown members such as "x" kept; zones are listed in reply order,
    // unsorted.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("compactJson"); // empty: not parsed
    QTest::addColumn<QStringList>("zones");   // "id=name" in reply order

    QTest::newRow("two zones")
        << R"({"totalCount":2,"list":[{"id":"z2","name":"Zeta","x":1},
                                      {"id":"z1","name":"Alpha"}]})"
        << true << R"({"list":[{"id":"z2","name":"Zeta","x":1},{"id":"z1","name":"Alpha"}],"totalCount":2})"
        << QStringList{"z2=Zeta", "z1=Alpha"};
    QTest::newRow("empty list") << R"({"list":[]})" << true << R"({"list":[]})" << QStringList{};
    // Empty text counts as parsed into "{}" but is not ok, while "<html>" and "[]" are not parsed
    // at all and give empty compactJson.
    QTest::newRow("empty reply") << "" << false << "{}" << QStringList{};
    QTest::newRow("error object") << R"({"message":"no"})" << false << R"({"message":"no"})" << QStringList{};
    QTest::newRow("list not an array") << R"({"list":{}})" << false << R"({"list":{}})" << QStringList{};
    // One bad element fails the whole list and leaves zones empty; no partial list is returned.
    QTest::newRow("element without name")
        << R"({"list":[{"id":"z1","name":"A"},{"id":"z2"}]})" << false
        << R"({"list":[{"id":"z1","name":"A"},{"id":"z2"}]})" << QStringList{};
    QTest::newRow("element not an object")
        << R"({"list":["z1"]})" << false << R"({"list":["z1"]})" << QStringList{};
    QTest::newRow("not JSON") << "<html>" << false << "" << QStringList{};
    QTest::newRow("array") << "[]" << false << "" << QStringList{};
}

void TestSessionLogic::zoneListIsRead()
{
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(QString, compactJson);
    QFETCH(QStringList, zones);

    const ZoneList list = parseZoneList(reply);
    QCOMPARE(list.ok, ok);
    QCOMPARE(list.parsed, !compactJson.isEmpty());
    QCOMPARE(list.compactJson, compactJson);
    // error is empty exactly when ok is true, so a caller can rely on either field.
    QCOMPARE(list.error.isEmpty(), ok);
    QStringList read;
    for (const Zone& zone : list.zones)
        read.append(zone.id + QLatin1Char('=') + zone.name);
    QCOMPARE(read, zones);
}

void TestSessionLogic::zoneListReportsZonesBeyondTheReply()
{
    // A list is incomplete when totalCount exceeds the zones listed or hasMore is true. Here one
    // zone of a total of one with hasMore false is complete.
    QVERIFY(!parseZoneList(R"({"totalCount":1,"hasMore":false,"list":[{"id":"a","name":"A"}]})").incomplete);
    const ZoneList counted = parseZoneList(R"({"totalCount":1200,"list":[{"id":"a","name":"A"}]})");
    // An incomplete list still counts as ok; incomplete only reports that zones lie beyond this
    // reply.
    QVERIFY(counted.ok);
    QVERIFY(counted.incomplete);
    QCOMPARE(counted.totalCount, 1200);
    QVERIFY(parseZoneList(R"({"hasMore":true,"list":[{"id":"a","name":"A"}]})").incomplete);
}

void TestSessionLogic::zonesSortByNameKeepingTheirIds()
{
    // Names compare without regard to case, but the order is not stable for case: "b" comes before
    // "B" in the input, yet "B=Beta" sorts before "b=beta". The two "Default Zone" entries come
    // out as d1 then d2, their input order, with ids kept.
    const QVector<Zone> sorted = sortedByName({{"z2", "Zeta"},
                                               {"d1", "Default Zone"},
                                               {"b", "beta"},
                                               {"d2", "Default Zone"},
                                               {"B", "Beta"},
                                               {"a", "Alpha"}});
    QStringList order;
    for (const Zone& zone : sorted)
        order.append(zone.id + QLatin1Char('=') + zone.name);
    QCOMPARE(order,
             (QStringList{"a=Alpha", "B=Beta", "b=beta", "d1=Default Zone", "d2=Default Zone", "z2=Zeta"}));
}

void TestSessionLogic::onlyTheExactSessionEndedReplyEndsTheSession_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ended");

    // isSessionEndedReply accepts only this exact text with its blanks. Other spacing, a trailing
    // line end, an extra member or true all give false.
    QTest::newRow("exact") << R"({ "success" : false })" << true;
    QTest::newRow("without blanks") << R"({"success":false})" << false;
    QTest::newRow("line end after") << "{ \"success\" : false }\n" << false;
    QTest::newRow("among other members") << R"({ "success" : false, "x" : 1 })" << false;
    QTest::newRow("true") << R"({ "success" : true })" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("session") << R"({"cpId":"","domainId":"8b2081d5"})" << false;
}

void TestSessionLogic::onlyTheExactSessionEndedReplyEndsTheSession()
{
    QFETCH(QString, reply);
    QFETCH(bool, ended);
    QCOMPARE(isSessionEndedReply(reply), ended);
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSessionLogic)
#include "test_sessionlogic.moc"
