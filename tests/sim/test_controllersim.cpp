// The simulator's own behaviours, seen from an HTTPS client: sessions, reply shapes, writes,
// scripted faults, the request log and connection reuse.
#include "controllersim.h"
#include "simapi.h"
#include "simfixture.h"
#include "ui/wrapper_cv.h"

#include <QLineEdit>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSet>
#include <QTimer>
#include <QtTest>

namespace {

const QString User = QStringLiteral("admin");
const QString Password = QStringLiteral("sim-test-password");
// Path prefix put in front of every resource path the tests send.
const QByteArray Api = "/cgw/api/public/v7_0";

// The parts of a reply the tests check, copied out of the channel's reply so assertions need no
// channel.
struct Reply
{
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    bool timedOut = false;

    // The first header with that name in any letter case; an empty array when there is none.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& h : headers) {
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return h.second;
        }
        return QByteArray();
    }
    // An invalid or non-object body gives an empty object, so value() and contains() on an error
    // body just report absence.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// The tool's own channel, trusting exactly the simulator's certificate: it sends each request
// once and follows no redirect, so the simulator's log shows exactly what was sent.
class Client
{
public:
    // The certificate callback accepts only a certificate whose SHA-256 equals the simulator's;
    // any other certificate is refused.
    explicit Client(const ControllerSim& sim) : m_sim(sim)
    {
        const QString trusted = sim.sha256();
        m_channel.setCertificateQuestion(
            [trusted](const QString&, const QString&, const QString& sha256) { return sha256 == trusted; });
    }

    // The cookie and content are set on every call, so a changed cookie takes effect on the next
    // request; a GET still goes out with an empty body.
    Reply send(const QByteArray& method, const QByteArray& path, const QByteArray& body = QByteArray(),
               int timeoutMs = 5000)
    {
        m_channel.setRequestHeader("Cookie", cookie);
        m_channel.setPostContent(body, "application/json;charset=UTF-8");
        m_channel.setTimeoutMs(timeoutMs);
        const ChannelReply reply =
            m_channel.sendRequest(method, QUrl(m_sim.baseUrl() + QString::fromUtf8(path)));
        Reply out;
        out.status = reply.status;
        out.body = reply.body;
        out.headers = reply.headers;
        out.timedOut = reply.timedOut();
        // Negative or zero error codes become NoError, so only positive codes count as a failure.
        out.error = QNetworkReply::NetworkError(reply.errorCode > 0 ? reply.errorCode : 0);
        return out;
    }

    // Logs in with the given password and keeps the session cookie.
    Reply logIn(const QString& password = Password)
    {
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("username"), User},
                                                          {QStringLiteral("password"), password},
                                                          {QStringLiteral("timeZoneUtcOffset"), "+08:00"}})
                                    .toJson(QJsonDocument::Compact);
        Reply r = send("POST", Api + "/session", body);
        // The name and value pair alone, as a browser would send it back.
        cookie = r.header("Set-Cookie").split(';').first();
        return r;
    }

    QByteArray cookie;

private:
    const ControllerSim& m_sim;
    RequestChannel m_channel;
};

// Sets only the credentials; every size comes from the Options defaults, which the tests expect to
// give 3 zones of 20 APs each.
ControllerSim::Options smallModel()
{
    ControllerSim::Options o;
    o.user = User;
    o.password = Password;
    return o;
}

} // namespace

// Needed so a SimFault can be a QTest data column and be read back with QFETCH in the faults test.
Q_DECLARE_METATYPE(SimFault)

class TestControllerSim : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sessionLifecycle();
    void everyResourceNeedsTheSessionCookie_data();
    void everyResourceNeedsTheSessionCookie();
    void listsAndSummariesHaveTheControllerShapes();
    void unknownThingsAreNotFound_data();
    void unknownThingsAreNotFound();
    void writesApplyToTheModel();
    void badWritesAreRefusedAndChangeNothing_data();
    void badWritesAreRefusedAndChangeNothing();
    void faults_data();
    void faults();
    void faultsCountTheirMatches();
    void loginWithoutCookieOpensNoSession();
    void requestLogRecordsEveryRequestInOrder();
    void connectionIsKeptAlive();
    void largeModelIsDeterministicAndCheap();
    void fixturePointsTheWindowAtTheSimulator();

private:
    std::unique_ptr<ControllerSim> m_sim;
};

// QtTest calls this before each test function, so every test starts with a new simulator: no
// sessions, faults or logged requests.
void TestControllerSim::init()
{
    m_sim = std::make_unique<ControllerSim>(smallModel());
    QVERIFY(m_sim->start());
    // A non-zero port shows the server actually bound a port.
    QVERIFY(m_sim->port() != 0);
}

void TestControllerSim::cleanup()
{
    // Destroying the simulator after each test keeps one test's sessions, faults and request log
    // out of the next.
    m_sim.reset();
}

void TestControllerSim::sessionLifecycle()
{
    Client c(*m_sim);
    // A wrong password must give 401, no version, no cookie and no session.
    const Reply refused = c.logIn(QStringLiteral("wrong"));
    QCOMPARE(refused.status, 401);
    QVERIFY(!refused.json().contains(QStringLiteral("controllerVersion")));
    QVERIFY(refused.header("Set-Cookie").isEmpty());
    QCOMPARE(m_sim->sessionCount(), 0);

    const Reply in = c.logIn();
    QCOMPARE(in.status, 200);
    QCOMPARE(in.json().value(QStringLiteral("controllerVersion")).toString(), QStringLiteral("6.1.2.0.411"));
    QVERIFY(in.header("Set-Cookie").startsWith("JSESSIONID="));
    QCOMPARE(m_sim->sessionCount(), 1);

    // The tool sends the Set-Cookie value back whole, attributes and all.
    const Reply session = c.send("GET", Api + "/session");
    QCOMPARE(session.status, 200);
    QCOMPARE(session.json().value(QStringLiteral("adminName")).toString(), User);

    // Log-off answers 204 with an empty body and removes the session.
    const Reply out = c.send("DELETE", Api + "/session");
    QCOMPARE(out.status, 204);
    QVERIFY(out.body.isEmpty());
    QCOMPARE(m_sim->sessionCount(), 0);
    const Reply ended = c.send("GET", Api + "/session");
    QCOMPARE(ended.status, 401);
    // The exact bytes matter here, spaces included, not just the status.
    QCOMPARE(ended.body, QByteArray("{ \"success\" : false }"));

    // A controller restart ends sessions the same way.
    c.logIn();
    QCOMPARE(c.send("GET", Api + "/session").status, 200);
    // Ends every session from the simulator side; the still-held cookie then gets the same refusal
    // as after log-off.
    m_sim->endAllSessions();
    QCOMPARE(c.send("GET", Api + "/session").body, QByteArray("{ \"success\" : false }"));
}

void TestControllerSim::everyResourceNeedsTheSessionCookie_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("zone list") << QByteArray("GET") << QByteArray("/orvzones?listSize=1000");
    QTest::newRow("ap list") << QByteArray("GET") << QByteArray("/aps?listSize=10000");
    QTest::newRow("ap patch") << QByteArray("PATCH") << QByteArray("/aps/2C:C5:D3:00:00:01");
    QTest::newRow("override") << QByteArray("DELETE") << QByteArray("/aps/2C:C5:D3:00:00:01/syslog");
    // Even log-off needs a session cookie.
    QTest::newRow("log-off") << QByteArray("DELETE") << QByteArray("/session");
}

void TestControllerSim::everyResourceNeedsTheSessionCookie()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    Client c(*m_sim);
    // A PATCH gets "{}" so the request has a body; the missing cookie must be refused before the
    // body is looked at.
    const Reply without = c.send(method, Api + path, method == "PATCH" ? QByteArray("{}") : QByteArray());
    QCOMPARE(without.status, 401);
    QCOMPARE(without.json().value(QStringLiteral("errorType")).toString(),
             QStringLiteral("No active session"));
    // A cookie in the right format that the simulator never issued must be refused like a missing
    // one.
    c.cookie = "JSESSIONID=0123456789ABCDEF0123456789ABCDEF";
    QCOMPARE(c.send(method, Api + path, method == "PATCH" ? QByteArray("{}") : QByteArray()).status, 401);
}

void TestControllerSim::listsAndSummariesHaveTheControllerShapes()
{
    Client c(*m_sim);
    c.logIn();

    const QJsonObject zones = c.send("GET", Api + "/orvzones?listSize=1000").json();
    // With the default model there are 3 zones, all in one page of up to 1000.
    QCOMPARE(zones.value(QStringLiteral("totalCount")).toInt(), 3);
    QCOMPARE(zones.value(QStringLiteral("hasMore")).toBool(), false);
    QStringList names;
    for (const QJsonValue& z : zones.value(QStringLiteral("list")).toArray()) {
        QVERIFY(!z.toObject().value(QStringLiteral("id")).toString().isEmpty());
        names << z.toObject().value(QStringLiteral("name")).toString();
    }
    QVERIFY(names.contains(QStringLiteral("Default Zone")));
    QVERIFY(names.contains(QStringLiteral("Staging Zone")));
    // Paging: listSize=2 returns 2 of the 3 zones, totalCount stays 3, and hasMore is true because
    // one zone is left.
    const QJsonObject page = c.send("GET", Api + "/orvzones?listSize=2").json();
    QCOMPARE(page.value(QStringLiteral("list")).toArray().size(), 2);
    QCOMPARE(page.value(QStringLiteral("totalCount")).toInt(), 3);
    QCOMPARE(page.value(QStringLiteral("hasMore")).toBool(), true);

    const SimZone zone = *m_sim->zoneByName(QStringLiteral("Staging Zone"));
    // Filtering by zoneId returns only that zone's 20 APs, and totalCount counts just those.
    const QJsonObject aps = c.send("GET", Api + "/aps?listSize=10000&zoneId=" + zone.id.toUtf8()).json();
    QCOMPARE(aps.value(QStringLiteral("totalCount")).toInt(), 20);
    const QJsonArray list = aps.value(QStringLiteral("list")).toArray();
    QCOMPARE(list.size(), 20);
    QSet<QString> groupsSeen;
    QSet<int> channels;
    for (const QJsonValue& v : list) {
        const QJsonObject ap = v.toObject();
        QCOMPARE(ap.value(QStringLiteral("zoneId")).toString(), zone.id);
        QVERIFY(!ap.value(QStringLiteral("name")).toString().isEmpty());
        const QString mac = ap.value(QStringLiteral("mac")).toString();
        // MACs come back as six upper-case hex pairs joined by colons.
        QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$")).match(mac).hasMatch());

        const Reply summaryReply = c.send("GET", Api + "/aps/" + mac.toUtf8() + "/operational/summary");
        QCOMPARE(summaryReply.status, 200);
        const QJsonObject summary = summaryReply.json();
        // Each of these must be a JSON string, latitude and longitude included, not a number.
        for (const char* member : {"description", "location", "latitude", "longitude", "serial",
                                   "connectionState", "model", "ipType", "ip", "apGroupId"})
            QVERIFY2(summary.value(QLatin1String(member)).isString(), member);
        QVERIFY(summary.value(QStringLiteral("wifi24Channel")).isDouble());
        QVERIFY(summary.value(QStringLiteral("wifi50Channel")).isDouble());
        QCOMPARE(summary.value(QStringLiteral("apGroupId")).toString(),
                 ap.value(QStringLiteral("apGroupId")).toString());
        // Collects groups and channels over the whole zone, so the checks after the loop cover the
        // zone, not one AP.
        groupsSeen << summary.value(QStringLiteral("apGroupId")).toString();
        channels << summary.value(QStringLiteral("wifi24Channel")).toInt()
                 << summary.value(QStringLiteral("wifi50Channel")).toInt();
    }
    // The zone's APs must be spread over more than one AP group.
    QVERIFY(groupsSeen.size() > 1);
    // Checks that the channels seen include values of 15 or less as well as values of 36 or more.
    QVERIFY(std::any_of(channels.begin(), channels.end(), [](int ch) { return ch <= 15; }));
    QVERIFY(std::any_of(channels.begin(), channels.end(), [](int ch) { return ch >= 36; }));

    // The group reply is looked up by zone id and group id together.
    const SimApGroup group = m_sim->apGroups(zone.id).first();
    const QJsonObject groupReply =
        c.send("GET", Api + "/orvzones/" + zone.id.toUtf8() + "/apgroups/" + group.id.toUtf8()).json();
    QCOMPARE(groupReply.value(QStringLiteral("name")).toString(), group.name);

    const QJsonObject zoneReply = c.send("GET", Api + "/orvzones/" + zone.id.toUtf8()).json();
    QCOMPARE(zoneReply.value(QStringLiteral("name")).toString(), QStringLiteral("Staging Zone"));
    // 1800 is the SimZone default, so an untouched zone reports it.
    QCOMPARE(zoneReply.value(QStringLiteral("apRebootTimeout"))
                 .toObject()
                 .value(QStringLiteral("gatewayLossTimeoutInSec"))
                 .toInt(),
             1800);
}

void TestControllerSim::unknownThingsAreNotFound_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("ap summary") << QByteArray("GET")
                                << QByteArray("/aps/00:11:22:33:44:55/operational/summary") << 404;
    QTest::newRow("ap patch") << QByteArray("PATCH") << QByteArray("/aps/00:11:22:33:44:55") << 404;
    QTest::newRow("ap list of a zone")
        << QByteArray("GET") << QByteArray("/aps?listSize=10&zoneId=nozone") << 404;
    QTest::newRow("zone") << QByteArray("GET") << QByteArray("/orvzones/nozone") << 404;
    QTest::newRow("zone time-outs") << QByteArray("PATCH") << QByteArray("/orvzones/nozone/apRebootTimeout")
                                    << 404;
    // The placeholder becomes a real MAC, so only the override key is unknown.
    QTest::newRow("override key") << QByteArray("DELETE") << QByteArray("/aps/{mac}/noSuchOverride") << 404;
    QTest::newRow("path") << QByteArray("GET") << QByteArray("/nothing/here") << 404;
    // A known path with a method it does not take gives 405, not 404.
    QTest::newRow("method") << QByteArray("DELETE") << QByteArray("/orvzones") << 405;
}

void TestControllerSim::unknownThingsAreNotFound()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    Client c(*m_sim);
    c.logIn();
    // Swaps in the first AP's MAC; rows without the placeholder are left unchanged.
    path.replace("{mac}", m_sim->aps().first().mac.toUtf8());
    const Reply r = c.send(method, Api + path, method == "PATCH" ? QByteArray("{}") : QByteArray());
    QCOMPARE(r.status, status);
    // Every refusal must carry a non-empty message.
    QVERIFY(!r.json().value(QStringLiteral("message")).toString().isEmpty());
}

void TestControllerSim::writesApplyToTheModel()
{
    Client c(*m_sim);
    c.logIn();
    const SimAp before = m_sim->aps().at(3);
    // The MAC is sent in lower case while the model keeps it in upper case, so this also checks
    // that MAC lookup ignores case.
    const QByteArray ap = Api + "/aps/" + before.mac.toLower().toUtf8(); // MACs match in any letter case

    const Reply named = c.send(
        "PATCH", ap,
        R"({"name": "AP-Lobby","description":"Main entrance","location":"Building 2 floor 1",)"
        R"("latitude":"-33.8688","longitude":"151.2093",)"
        R"("wifi24": {"channelWidth": 20, "channel": 6},"wifi50": {"channelWidth": 40, "channel": 149}})");
    // A successful write answers 204 with no body.
    QCOMPARE(named.status, 204);
    QVERIFY(named.body.isEmpty());
    SimAp after = *m_sim->ap(before.mac);
    QCOMPARE(after.name, QStringLiteral("AP-Lobby"));
    QCOMPARE(after.description, QStringLiteral("Main entrance"));
    QCOMPARE(after.location, QStringLiteral("Building 2 floor 1"));
    QCOMPARE(after.latitude, QStringLiteral("-33.8688"));
    QCOMPARE(after.longitude, QStringLiteral("151.2093"));
    QCOMPARE(after.wifi24StaticChannel, 6);
    QCOMPARE(after.wifi50StaticWidth, 40);
    // Setting a 2.4 GHz channel records a wifi24 override on the AP.
    QVERIFY(after.overrides.contains(QStringLiteral("wifi24")));
    // The summary must show the patched channels, 6 and 149, and the new description.
    const QJsonObject summary = c.send("GET", ap + "/operational/summary").json();
    QCOMPARE(summary.value(QStringLiteral("wifi24Channel")).toInt(), 6);
    QCOMPARE(summary.value(QStringLiteral("wifi50Channel")).toInt(), 149);
    QCOMPARE(summary.value(QStringLiteral("description")).toString(), QStringLiteral("Main entrance"));

    // A patch naming one member leaves the others alone; the check on wlanService50Enabled below
    // depends on that.
    QCOMPARE(c.send("PATCH", ap, R"({"wlanService24Enabled": false})").status, 204);
    QCOMPARE(c.send("PATCH", ap + "/network", R"({"ipType": "Dynamic"})").status, 204);
    QCOMPARE(c.send("DELETE", ap + "/wifi24").status, 204);
    // Deleting an override the AP no longer has still answers 204.
    QCOMPARE(c.send("DELETE", ap + "/wifi24").status, 204); // an override it no longer carries
    after = *m_sim->ap(before.mac);
    QCOMPARE(after.wlanService24Enabled, false);
    QCOMPARE(after.wlanService50Enabled, before.wlanService50Enabled);
    QCOMPARE(after.ipType, QStringLiteral("Dynamic"));
    QVERIFY(!after.overrides.contains(QStringLiteral("wifi24")));
    // Removing the wifi24 override also clears its static channel to 0.
    QCOMPARE(after.wifi24StaticChannel, 0);

    const SimZone zone = m_sim->zones().at(2);
    const QByteArray timeouts = Api + "/orvzones/" + zone.id.toUtf8() + "/apRebootTimeout";
    // 0 and 86400 are both accepted; the bad-writes test shows 86401 is refused.
    QCOMPARE(c.send("PATCH", timeouts, R"({"gatewayLossTimeoutInSec": 0, "serverLossTimeoutInSec": 86400})")
                 .status,
             204);
    QCOMPARE(m_sim->zone(zone.id)->gatewayLossTimeoutInSec, 0);
    QCOMPARE(m_sim->zone(zone.id)->serverLossTimeoutInSec, 86400);
}

void TestControllerSim::badWritesAreRefusedAndChangeNothing_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    // The unescaped quotes inside the name make this invalid JSON.
    QTest::newRow("not JSON") << QByteArray("/aps/{mac}") << QByteArray(R"({"name": "AP "North""})");
    QTest::newRow("no body") << QByteArray("/aps/{mac}") << QByteArray();
    // 20MHz is not a JSON number, so the whole body fails to parse.
    QTest::newRow("width with a unit")
        << QByteArray("/aps/{mac}")
        << QByteArray(R"({"name": "X","wifi24": {"channelWidth": 20MHz, "channel": 6}})");
    QTest::newRow("5 GHz channel on 2.4 GHz")
        << QByteArray("/aps/{mac}")
        << QByteArray(R"({"name": "X","wifi24": {"channelWidth": 20, "channel": 36}})");
    // A misspelled member is refused, not ignored.
    QTest::newRow("unknown member") << QByteArray("/aps/{mac}") << QByteArray(R"({"name": "X","nmae": "Y"})");
    QTest::newRow("latitude out of range")
        << QByteArray("/aps/{mac}") << QByteArray(R"({"name": "X","latitude":"91"})");
    // Only the spelling the simulator accepts, such as "Dynamic", passes; "dhcp" must be refused.
    QTest::newRow("ip type") << QByteArray("/aps/{mac}/network") << QByteArray(R"({"ipType": "dhcp"})");
    QTest::newRow("time-out too large")
        << QByteArray("/orvzones/{zone}/apRebootTimeout")
        << QByteArray(R"({"gatewayLossTimeoutInSec": 86401, "serverLossTimeoutInSec": 7200})");
    // The time-outs must be whole numbers; 1.5 is refused even though it is in range.
    QTest::newRow("time-out not whole")
        << QByteArray("/orvzones/{zone}/apRebootTimeout")
        << QByteArray(R"({"gatewayLossTimeoutInSec": 1.5, "serverLossTimeoutInSec": 7200})");
}

void TestControllerSim::badWritesAreRefusedAndChangeNothing()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    Client c(*m_sim);
    c.logIn();
    const SimAp ap = m_sim->aps().first();
    const SimZone zone = m_sim->zones().first();
    // Fills in the first AP's MAC or the first zone's id, whichever the row's path uses.
    path.replace("{mac}", ap.mac.toUtf8()).replace("{zone}", zone.id.toUtf8());
    const Reply r = c.send("PATCH", Api + path, body);
    QCOMPARE(r.status, 400);
    QVERIFY(!r.json().value(QStringLiteral("message")).toString().isEmpty());
    // Nothing may change on a refused write: the AP name, its IP type and the zone time-out are
    // compared with the copies taken before.
    QCOMPARE(m_sim->ap(ap.mac)->name, ap.name);
    QCOMPARE(m_sim->ap(ap.mac)->ipType, ap.ipType);
    QCOMPARE(m_sim->zone(zone.id)->gatewayLossTimeoutInSec, zone.gatewayLossTimeoutInSec);
}

void TestControllerSim::faults_data()
{
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("status");      // 0: no reply head
    QTest::addColumn<QByteArray>("body"); // "*": the model's own body
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<int>("minMs"); // the reply takes at least this long

    // The fault's status and body replace the model's reply.
    QTest::newRow("status and body") << SimFault::reply("GET", "/session$", 503, "busy") << 503
                                     << QByteArray("busy") << false << 0;
    // The model's reply, sent only after 300 ms.
    QTest::newRow("delay") << SimFault::delay("GET", "/session$", 300) << 200 << QByteArray("*") << false
                           << 300;
    // No reply head at all: the client gives up at its 500 ms time-out, with status 0 and no body.
    QTest::newRow("stall") << SimFault::stall("GET", "/session$") << 0 << QByteArray() << true << 0;
    // The head and the first 10 bytes of the body are sent, then nothing, so the client sees
    // status 200, those 10 bytes, and a time-out.
    QTest::newRow("partial then stall")
        << SimFault::partialThenStall("GET", "/session$", 10) << 200 << QByteArray("*10") << true << 0;
    // An empty method matches any method, and the pattern matches anywhere in the path; the
    // connection is closed without a reply, so status is 0.
    QTest::newRow("drop") << SimFault::drop("", "session") << 0 << QByteArray() << false << 0;
    // The whole model body is sent in pieces with pauses, so the reply takes at least 120 ms.
    QTest::newRow("drip") << SimFault::drip("GET", "/session$", 20, 40) << 200 << QByteArray("*") << false
                          << 120;
    // Same bytes as the model reply, but with chunked transfer encoding, which is checked against
    // the Transfer-Encoding header below.
    QTest::newRow("in chunks") << SimFault::delay("GET", "/session$", 0).inChunks() << 200 << QByteArray("*")
                               << false << 0;
    QTest::newRow("drip in chunks") << SimFault::drip("GET", "/session$", 20, 40).inChunks() << 200
                                    << QByteArray("*") << false << 120;
    // The client follows no redirect, so the 302, its body and its Location header are seen as
    // they were sent.
    QTest::newRow("redirect") << SimFault::redirect("GET", "/session$", 302, "https://127.0.0.1:1/elsewhere",
                                                    "moved")
                              << 302 << QByteArray("moved") << false << 0;
}

void TestControllerSim::faults()
{
    QFETCH(SimFault, fault);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, timedOut);
    QFETCH(int, minMs);
    Client c(*m_sim);
    c.logIn();
    // The reply with no fault active, to compare the faulted reply's body with.
    const QByteArray modelBody = c.send("GET", Api + "/session").body;

    m_sim->addFault(fault);
    QElapsedTimer clock;
    clock.start();
    // A 500 ms time-out keeps the stall rows short and still leaves room for the 300 ms delay row.
    const Reply r = c.send("GET", Api + "/session", QByteArray(), 500);
    QVERIFY(clock.elapsed() >= minMs);
    QCOMPARE(r.timedOut, timedOut);
    QCOMPARE(r.status, status);
    if (body == "*")
        QCOMPARE(r.body, modelBody);
    else if (body == "*10")
        QCOMPARE(r.body, modelBody.left(10));
    else
        QCOMPARE(r.body, body);
    // Only a dropped connection must show as a network error; the stall rows report a time-out.
    if (fault.action == SimFault::Action::Drop)
        QVERIFY(r.error != QNetworkReply::NoError);
    QCOMPARE(r.header("Transfer-Encoding"), fault.chunked ? QByteArray("chunked") : QByteArray());
    // Only faults that carry headers are checked for Location, which here means the redirect row.
    if (fault.action == SimFault::Action::Reply && !fault.headers.isEmpty())
        QCOMPARE(r.header("Location"), QByteArray("https://127.0.0.1:1/elsewhere"));

    // The fault was for one request only: the next gets the model's reply again.
    const Reply next = c.send("GET", Api + "/session");
    QCOMPARE(next.status, 200);
    QCOMPARE(next.body, modelBody);
}

void TestControllerSim::faultsCountTheirMatches()
{
    Client c(*m_sim);
    c.logIn();
    // The escaped question mark matches a literal "?", so only list requests with a query match,
    // and times(2) limits this fault to two uses.
    m_sim->addFault(SimFault::reply("GET", "/orvzones\\?", 500, "first").times(2));
    // Matches any method on /orvzones for every request, with no limit.
    m_sim->addFault(SimFault::reply("", "/orvzones", 500, "second").always());
    QCOMPARE(c.send("GET", Api + "/session").status, 200); // no match
    // Both faults match; the first added answers while it has uses left: 2 replies of "first",
    // then "second" for the 3 after.
    QCOMPARE(c.send("GET", Api + "/orvzones?listSize=1").body, QByteArray("first"));
    QCOMPARE(c.send("GET", Api + "/orvzones?listSize=1").body, QByteArray("first"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(c.send("GET", Api + "/orvzones?listSize=1").body, QByteArray("second"));
    // Clearing removes the always fault too, so the model answers again.
    m_sim->clearFaults();
    QCOMPARE(c.send("GET", Api + "/orvzones?listSize=1").status, 200);
}

void TestControllerSim::loginWithoutCookieOpensNoSession()
{
    Client c(*m_sim);
    // The log-in succeeds and gives a version, but no Set-Cookie and no session.
    m_sim->addFault(SimFault::loginWithoutCookie());
    const Reply r = c.logIn();
    QCOMPARE(r.status, 200);
    QVERIFY(r.json().contains(QStringLiteral("controllerVersion")));
    QVERIFY(r.header("Set-Cookie").isEmpty());
    QCOMPARE(m_sim->sessionCount(), 0);
    // The second log-in gets a cookie, so this fault applies to one log-in only.
    QVERIFY(!c.logIn().header("Set-Cookie").isEmpty()); // only the one log-in
}

void TestControllerSim::requestLogRecordsEveryRequestInOrder()
{
    Client c(*m_sim);
    c.logIn();
    const SimAp ap = m_sim->aps().first();
    c.send("PATCH", Api + "/aps/" + ap.mac.toUtf8(), R"({"name": "Renamed"})");
    c.send("GET", Api + "/orvzones?listSize=1000");
    // The fourth request is dropped, to show that requests without a reply are logged too.
    m_sim->addFault(SimFault::drop("GET", "/session$"));
    c.send("GET", Api + "/session");

    const QList<SimRequest> log = m_sim->requests();
    // Four entries: log-in, patch, zone list, and the dropped session read.
    QCOMPARE(log.size(), 4);
    QCOMPARE(log[0].method, QByteArray("POST"));
    QCOMPARE(log[0].path, Api + "/session");
    // The log holds request bodies exactly as sent, password included.
    QVERIFY(log[0].body.contains("\"password\""));
    QCOMPARE(log[0].status, 200);
    QCOMPARE(log[1].method, QByteArray("PATCH"));
    QCOMPARE(log[1].body, QByteArray(R"({"name": "Renamed"})"));
    // Header names in the log are matched without regard to case.
    QCOMPARE(log[1].header("content-type"), QByteArray("application/json;charset=UTF-8"));
    // The logged Cookie is exactly what the client sent, the name and value pair alone.
    QCOMPARE(log[1].header("Cookie"), c.cookie);
    QCOMPARE(log[1].status, 204);
    QCOMPARE(log[2].path, Api + "/orvzones?listSize=1000");
    QVERIFY(log[2].body.isEmpty());
    // Status 0 marks a request that got no reply.
    for (int i = 3; i < log.size(); ++i) {
        QCOMPARE(log[i].path, Api + "/session");
        QCOMPARE(log[i].status, 0); // dropped: no reply
    }

    // One match, because the log-in is a POST; the pattern is anchored to the end of the path.
    QCOMPARE(m_sim->requestsMatching("GET", "/session$").size(), 1);
    // The path in the log includes the query, so the pattern can match listSize=1000 at its end.
    QCOMPARE(m_sim->requestsMatching("", "listSize=1000$").size(), 1);
    m_sim->clearRequests();
    // Clearing the log resets the count, and requests after that are logged again.
    QCOMPARE(m_sim->requestCount(), 0);
    c.send("GET", Api + "/session");
    QCOMPARE(m_sim->requestCount(), 1);
}

void TestControllerSim::connectionIsKeptAlive()
{
    Client c(*m_sim);
    c.logIn();
    for (int i = 0; i < 5; ++i)
        QCOMPARE(c.send("GET", Api + "/session").status, 200);
    QCOMPARE(c.send("DELETE", Api + "/session").status, 204);
    // Seven requests over one TLS connection: the simulator kept it open between replies.
    QCOMPARE(m_sim->connectionCount(), 1);
    const QList<SimRequest> log = m_sim->requests();
    // Every logged request carries connection id 1, the first one counted.
    QVERIFY(std::all_of(log.begin(), log.end(), [](const SimRequest& r) { return r.connection == 1; }));
}

void TestControllerSim::largeModelIsDeterministicAndCheap()
{
    ControllerSim::Options o = smallModel();
    o.zones = 2;
    o.apsPerZone = 10000;
    o.seed = 7;
    QElapsedTimer clock;
    clock.start();
    // Two zones of 10000 APs give 20000 APs, each with its own MAC.
    ControllerSim big(o);
    const QList<SimAp> aps = big.aps();
    QCOMPARE(aps.size(), 20000);
    QSet<QString> macs;
    for (const SimAp& ap : aps)
        macs << ap.mac;
    QCOMPARE(macs.size(), 20000);
    // The same options, seed 7 included, rebuild the same model, so the AP at index 12345 has the
    // same MAC.
    QCOMPARE(ControllerSim(o).aps().at(12345).mac, aps.at(12345).mac);
    o.seed = 8;
    // A different seed changes that MAC.
    QVERIFY(ControllerSim(o).aps().at(12345).mac != aps.at(12345).mac);
    // The time limit covers all three builds of the large model.
    QVERIFY2(clock.elapsed() < 5000, "building large models is slow");

    // Answering: a summary, and the whole AP list of a zone, straight from the API.
    SimModel model;
    // Shape fields in order: 1 zone, 10000 APs per zone, 3 groups per zone, seed 7.
    model.generate({1, 10000, 3, 7});
    // The API is called directly, with no sockets, so the timings below measure request handling
    // alone.
    SimApi api(model, User, Password, QStringLiteral("6"));
    SimRequest login;
    login.method = "POST";
    login.path = Api + "/session";
    login.body = R"({"username": "admin","password": "sim-test-password"})";
    // The first header of the log-in reply is taken whole as the Cookie value.
    const QByteArray cookie = api.handle(login).headers.first().second;
    SimRequest summary;
    summary.method = "GET";
    summary.headers = {{"Cookie", cookie}};
    clock.restart();
    for (int i = 0; i < 1000; ++i) {
        // A step of 7 spreads the 1000 look-ups over indexes 0 to 6993 instead of the first
        // thousand APs.
        summary.path = Api + "/aps/" + model.aps[i * 7].mac.toUtf8() + "/operational/summary";
        QCOMPARE(api.handle(summary).status, 200);
    }
    const qint64 summariesMs = clock.elapsed();
    QVERIFY2(summariesMs < 300, qPrintable(QStringLiteral("1000 summaries took %1 ms").arg(summariesMs)));
    SimRequest list = summary;
    // One zone holds all 10000 APs and listSize is 10000, so one reply carries the whole list.
    list.path = Api + "/aps?listSize=10000&zoneId=" + model.zones[0].id.toUtf8();
    clock.restart();
    const SimResponse all = api.handle(list);
    QVERIFY2(clock.elapsed() < 300, "the list of 10000 APs is slow");
    QCOMPARE(QJsonDocument::fromJson(all.body).object().value(QStringLiteral("list")).toArray().size(),
             10000);
}

void TestControllerSim::fixturePointsTheWindowAtTheSimulator()
{
    SimFixture f;
    QVERIFY(f.sim().isRunning());
    // The fixture fills the connection fields with the simulator's address, port and credentials.
    QCOMPARE(f.window().txtCVIP->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(f.window().txtCVPort->text(), QString::number(f.sim().port()));
    QCOMPARE(f.window().txtCVUName->text(), QString::fromLatin1(SimFixture::User));
    QCOMPARE(f.window().txtCVPwd->text(), QString::fromLatin1(SimFixture::Password));
    // The password must not appear in the window's log.
    QVERIFY(!f.log().contains(QLatin1String(SimFixture::Password)));
    QCOMPARE(f.window().CV->timeoutMs(), SimFixture::ChannelTimeoutMs);
    QVERIFY(f.window().timeKeepalive->isActive());
    // The keep-alive timer is running, with an interval of at least one hour.
    QVERIFY(f.window().timeKeepalive->interval() >= 3600 * 1000);
    QVERIFY(f.dialogs().trustCertificates);
    QCOMPARE(f.sim().zones().size(), 3);
    // 60 APs: 3 zones of 20 APs each.
    QCOMPARE(f.sim().aps().size(), 60);
}

QTEST_MAIN(TestControllerSim)
#include "test_controllersim.moc"
