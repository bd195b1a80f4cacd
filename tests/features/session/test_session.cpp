// The controller session against the simulator, over real TLS on 127.0.0.1: log-in, log-off,
// the read helper, the zone list, the keep-alive and the certificate question.
#include "simfixture.h"

#include "app/appvars.h"
#include "controller/requestchannel.h"
#include "ui/ovallamp.h"
#include "ui/wrapper_cv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// A password that only a correctly escaped log-in body carries intact.
const QString Password = QStringLiteral("pa\"ss\\w0rd");
// Expected verbatim in the Content-Type of both the log-in and the zone-list requests.
const QByteArray JsonType = "application/json;charset=UTF-8";
// The same path serves the log-in (POST), the log-off (DELETE) and the keep-alive (GET).
const QByteArray SessionPath = "/cgw/api/public/v7_0/session";

// The shared simulator fixture, with a password that needs escaping, an optional model and a
// few looks at the window's connection state.
class SessionFixture
{
public:
    // The simulator is built with the escaped-awkward password and the window field is given the
    // same text, so a press of Connect logs in; messages are cleared so each test sees only the
    // boxes its own steps raise.
    explicit SessionFixture(const std::function<void(SimModel&)>& shape = {})
    {
        ControllerSim::Options options = SimFixture::defaultOptions();
        options.password = Password;
        m_sim = std::make_unique<SimFixture>(options);
        // The model is reshaped after the simulator exists and before any request reaches it.
        if (shape)
            sim().editModel(shape);
        window().txtCVPwd->setText(Password);
        dialogs().messages.clear();
    }

    ControllerSim& sim() { return m_sim->sim(); }
    Pellix& window() { return m_sim->window(); }
    ScriptedDialogs& dialogs() { return m_sim->dialogs(); }
    QString log() const { return m_sim->log(); }
    // mark is an earlier log().size(), so the result is only what was logged since.
    QString logSince(int mark) const { return log().mid(mark); }

    // Logs in and reads the zones; the log and the request record start afresh afterwards.
    bool connect()
    {
        window().btnConnect->click();
        // Both conditions are needed: a zone-list failure keeps the cookie but leaves the popup
        // disabled, and that counts as not connected here.
        const bool connected = !AppVars::CVCookie.isEmpty() && window().popZone->isEnabled();
        // Requests and messages from the log-in and zone read are dropped so later counts start at
        // zero.
        sim().clearRequests();
        dialogs().messages.clear();
        return connected;
    }

    // The path match is a prefix, so a query string after pathStart still matches.
    QList<SimRequest> requestsTo(const QByteArray& method, const QByteArray& pathStart) const
    {
        QList<SimRequest> found;
        for (const SimRequest& r : m_sim->sim().requests()) {
            if (r.method == method && r.path.startsWith(pathStart))
                found.append(r);
        }
        return found;
    }

    // The secrets of the session appear nowhere in the log or in a message.
    bool secretsKept() const
    {
        // Takes the value of the first cookie pair, e.g. "JSESSIONID=abc; Path=/" gives "abc";
        // with no cookie only the password is searched for.
        const QString cookieValue =
            AppVars::CVCookie.section(QLatin1Char(';'), 0, 0).section(QLatin1Char('='), 1);
        const QString all = log() + m_sim->dialogs().messages.join(QLatin1Char('\n'));
        return !all.contains(Password) && (cookieValue.isEmpty() || !all.contains(cookieValue));
    }

    // Connected means a cookie, a Disconnect caption and a green lamp all at once.
    bool looksConnected()
    {
        Pellix& w = window();
        return !AppVars::CVCookie.isEmpty() && w.btnConnect->text() == QLatin1String("Disconnect") &&
               w.ovlConnect->fillColor() == AppVars::Green;
    }

    bool looksDisconnected()
    {
        Pellix& w = window();
        // Disconnected also requires an empty, disabled zone popup and none of the four feature
        // buttons enabled.
        return AppVars::CVCookie.isEmpty() && w.btnConnect->text() == QLatin1String("Connect") &&
               w.ovlConnect->fillColor() == AppVars::Red && w.popZone->count() == 0 &&
               !w.popZone->isEnabled() && featuresEnabled() == 0;
    }

    // How many of the four feature buttons are enabled.
    int featuresEnabled()
    {
        Pellix& w = window();
        // Each bool counts as 0 or 1, so the sum runs from 0 to 4.
        return int(w.btnGO->isEnabled()) + int(w.btnorideGO->isEnabled()) + int(w.btnChanLoad->isEnabled()) +
               int(w.btnCSVExport->isEnabled());
    }

    QStringList popupRows()
    {
        QStringList rows;
        // Each row is written as "name|id", the shape the zone-list tests compare against.
        for (int i = 0; i < window().popZone->count(); ++i)
            rows.append(window().popZone->itemText(i) + QLatin1Char('|') +
                        window().popZone->itemData(i).toString());
        return rows;
    }

private:
    std::unique_ptr<SimFixture> m_sim;
};

// Zones given as "id=name", in the controller's order; the model holds nothing else.
std::function<void(SimModel&)> zonesOnly(const QStringList& zones)
{
    // Groups and APs are cleared too, so the model holds only the listed zones.
    return [zones](SimModel& model) {
        model.zones.clear();
        model.groups.clear();
        model.aps.clear();
        for (const QString& zone : zones) {
            SimZone z;
            z.id = zone.section(QLatin1Char('='), 0, 0);
            // section from 1 to the end keeps any further '=' inside the name.
            z.name = zone.section(QLatin1Char('='), 1);
            model.zones.append(z);
        }
        model.reindex();
    };
}
} // namespace

class TestSession : public QObject
{
    Q_OBJECT
private slots:
    void fieldsAreCheckedBeforeAnythingIsSent_data();
    void fieldsAreCheckedBeforeAnythingIsSent();
    void loginSendsTheExactBodyAndHeaders();
    void loginLogsItsWholeSequence();
    void rejectedLogin();
    void loginWithoutCookieFails();
    void sessionCookieGoesBackAsItCame();
    void loginReplyThatIsNotJson();
    void loginTimesOut();
    void secondConnectPressWhileWaitingDoesNothing();
    void disconnectEndsTheSession();
    void disconnectThatTimesOutStaysConnected();
    void zoneListIsSortedTaggedAndPreselected_data();
    void zoneListIsSortedTaggedAndPreselected();
    void zoneListFailuresLeaveOneHonestState_data();
    void zoneListFailuresLeaveOneHonestState();
    void zonesBeyondOneReplyAreReported();
    void dripFedReplyIsNotCut();
    void readHelperReturnsBodiesAsTheyCame();
    void readHelperWhileNotConnected();
    void readHelperRestartsTheKeepalivePeriod();
    void requestStartedDuringAnotherWaitGetsItsOwnReply();
    void keptAliveConnectionIsReused();
    void keepaliveJudgesTheReply_data();
    void keepaliveJudgesTheReply();
    void keepaliveWhileNotConnected();
    void keepaliveSkipsTickWhileRequestInFlight();
    void keepaliveTimerDrivesTheTick();
    void untrustedCertificateSendsNothing();
    void trustedCertificateIsPinnedForTheRun();
    void timeOutWaitsWhileTheUserIsAsked();
    void unreachableControllerIsAFailedLogin();
    void passwordMasking();
};

void TestSession::fieldsAreCheckedBeforeAnythingIsSent_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port"); // "sim": the simulator's port
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");

    const QString details = QStringLiteral("Please enter CV details");
    // Empty address and password are caught by the emptiness check, before the address is parsed.
    QTest::newRow("design state") << ""
                                  << "8443"
                                  << "admin"
                                  << "" << details;
    QTest::newRow("address only") << "127.0.0.1"
                                  << "sim"
                                  << "admin"
                                  << "" << details;
    QTest::newRow("port empty") << "127.0.0.1"
                                << ""
                                << "admin"
                                << "x" << details;
    QTest::newRow("user empty") << "127.0.0.1"
                                << "sim"
                                << ""
                                << "x" << details;
    // Path and query characters make the text more than a host.
    QTest::newRow("address not a host")
        << "127.0.0.1/x?y="
        << "sim"
        << "admin"
        << "x"
        << "The controller address is not valid: enter a host name or an IP address (an IPv6 address in "
           "brackets).";
    // Whitespace passes the emptiness check but fails the address check, so its message differs
    // from the empty-address case.
    QTest::newRow("blank address") << "  "
                                   << "sim"
                                   << "admin"
                                   << "x"
                                   << "The controller address is not valid: enter a host name or an IP "
                                      "address (an IPv6 address in brackets).";
    // 65536 is one past the largest valid port.
    QTest::newRow("port out of range") << "127.0.0.1"
                                       << "65536"
                                       << "admin"
                                       << "x"
                                       << "The API port is not valid: enter a number from 1 to 65535.";
    QTest::newRow("port not a number") << "127.0.0.1"
                                       << "84x3"
                                       << "admin"
                                       << "x"
                                       << "The API port is not valid: enter a number from 1 to 65535.";
}

void TestSession::fieldsAreCheckedBeforeAnythingIsSent()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);

    SessionFixture f;
    Pellix& w = f.window();
    w.txtCVIP->setText(address);
    w.txtCVPort->setText(port == QLatin1String("sim") ? QString::number(f.sim().port()) : port);
    w.txtCVUName->setText(user);
    w.txtCVPwd->setText(password);
    // Marked after the fields are set, so only what the press logs is compared.
    const int mark = f.log().size();

    w.btnConnect->click();

    QCOMPARE(f.dialogs().messages, QStringList{message});
    QCOMPARE(f.sim().requestCount(), 0);
    // A failed field check logs only the closing line break.
    QCOMPARE(f.logSince(mark), QStringLiteral("\n")); // the closing line only
    QVERIFY(f.looksDisconnected());
}

void TestSession::loginSendsTheExactBodyAndHeaders()
{
    SessionFixture f;
    // The password must not appear in the log even before the first press.
    QVERIFY(!f.log().contains(Password));
    f.window().btnConnect->click();
    QVERIFY(f.looksConnected());

    const QList<SimRequest> requests = f.sim().requests();
    // One log-in POST and one zone-list GET, in that order.
    QCOMPARE(requests.size(), 2);
    const SimRequest& login = requests.at(0);
    QCOMPARE(login.method, QByteArray("POST"));
    QCOMPARE(login.path, SessionPath);
    const QByteArray expectedBody =
        R"({"username": "admin","password": "pa\"ss\\w0rd","timeZoneUtcOffset": "+08:00"})";
    QVERIFY2(login.body == expectedBody, "the log-in body differs from the specified text");
    QCOMPARE(login.header("Content-Type"), JsonType);
    // The length is the byte count of the exact body text.
    QCOMPARE(login.header("Content-Length"), QByteArray::number(expectedBody.size()));
    QCOMPARE(login.header("Accept"), QByteArray("*/*"));
    QCOMPARE(login.header("Accept-Language"), QByteArray("en"));
    // Host carries the port as well as the address.
    QCOMPARE(login.header("Host"), "127.0.0.1:" + QByteArray::number(f.sim().port()));
    // The log-in carries no cookie; the session cookie only exists after it.
    QVERIFY(!login.hasHeader("Cookie"));

    // The zone list read carries the session cookie, verbatim, and no body.
    const SimRequest& zones = requests.at(1);
    QCOMPARE(zones.method, QByteArray("GET"));
    QCOMPARE(zones.path, QByteArray("/cgw/api/public/v7_0/orvzones?listSize=1000"));
    QCOMPARE(zones.header("Cookie"), AppVars::CVCookie.toLatin1());
    // The cookie is kept with the attributes the simulator set, not cut to name and value.
    QVERIFY(AppVars::CVCookie.endsWith(QLatin1String("; Path=/cgw/api; Secure; HttpOnly")));
    QCOMPARE(zones.header("Content-Type"), JsonType);
    // A body-less GET carries no Content-Length.
    QVERIFY(!zones.hasHeader("Content-Length"));
    QVERIFY(zones.body.isEmpty());
    QVERIFY(f.secretsKept());
}

void TestSession::loginLogsItsWholeSequence()
{
    SessionFixture f(zonesOnly({"zs=Staging Zone", "zd=Default Zone", "za=Alpha"}));
    const int mark = f.log().size();
    f.window().btnConnect->click();

    const QStringList lines = f.logSince(mark).split(QLatin1Char('\n'));
    // The log ends with a line break, so splitting nine lines gives a tenth, empty element.
    QCOMPARE(lines.size(), 10); // nine lines, each closed
    QCOMPARE(lines.at(0), QStringLiteral("Detected version: 6.1.2.0.411"));
    QCOMPARE(lines.at(1), QStringLiteral("Connected... Retrieving Zone List"));
    QVERIFY(lines.at(2).startsWith(QLatin1String("JSON: {")));
    // mid(6) drops the "JSON: " prefix before parsing the zone reply.
    const QJsonObject parsed = QJsonDocument::fromJson(lines.at(2).mid(6).toUtf8()).object();
    QCOMPARE(parsed.value(QLatin1String("list")).toArray().size(), 3);
    QCOMPARE(lines.at(3), QStringLiteral("zs = Staging Zone"));
    QCOMPARE(lines.at(4), QStringLiteral("zd = Default Zone"));
    QCOMPARE(lines.at(5), QStringLiteral("za = Alpha"));
    QCOMPARE(lines.at(6), QStringLiteral("zd")); // "Default Zone" preselected first ...
    QCOMPARE(lines.at(7), QStringLiteral("zs")); // ... then "Staging Zone" wins
    QCOMPARE(QJsonDocument::fromJson(lines.at(8).toUtf8()).object().value(QLatin1String("controllerVersion")),
             QJsonValue(QStringLiteral("6.1.2.0.411")));
    QCOMPARE(lines.at(9), QString());

    QCOMPARE(AppVars::CVVer, QStringLiteral("6.1.2.0.411"));
    // Of the two preferred zones, the later log line ("zs") is the one left selected.
    QCOMPARE(AppVars::CVZoneSel, QStringLiteral("zs"));
    QCOMPARE(f.featuresEnabled(), 4);
    QVERIFY(f.dialogs().messages.isEmpty());
    QVERIFY(f.secretsKept());
}

void TestSession::rejectedLogin()
{
    SessionFixture f;
    // The simulator was built with Password, so this log-in is rejected.
    f.window().txtCVPwd->setText(QStringLiteral("wrong"));
    const int mark = f.log().size();
    f.window().btnConnect->click();

    QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("Error connecting to CV")});
    const QStringList lines = f.logSince(mark).split(QLatin1Char('\n'));
    // Two lines plus the empty element after the final line break.
    QCOMPARE(lines.size(), 3);
    // A failed log-in reports version "0".
    QCOMPARE(lines.at(0), QStringLiteral("Detected version: 0"));
    // The closing line is the controller's rejection, as it came.
    QCOMPARE(QJsonDocument::fromJson(lines.at(1).toUtf8()).object().value(QLatin1String("errorCode")).toInt(),
             202);
    QCOMPARE(AppVars::CVVer, QStringLiteral("0"));
    QVERIFY(f.looksDisconnected());
    // Only the rejected POST reaches the simulator.
    QCOMPARE(f.sim().requestCount(), 1);
}

void TestSession::loginWithoutCookieFails()
{
    SessionFixture f;
    f.sim().addFault(SimFault::loginWithoutCookie());
    const int mark = f.log().size();
    f.window().btnConnect->click();

    QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("Error connecting to CV")});
    QVERIFY(f.logSince(mark).startsWith(QLatin1String("Detected version: 6.1.2.0.411\nError connecting to "
                                                      "CV: the log-in reply holds no session cookie\n")));
    QVERIFY(f.looksDisconnected());
    QCOMPARE(f.sim().requestCount(), 1); // no zone list read without a session
}

void TestSession::sessionCookieGoesBackAsItCame()
{
    // Bytes past ASCII in the cookie the controller set (not UTF-8, as a controller may set them).
    const QByteArray cookie = "JSESSIONID=caf\xE9\x80\xFF; Path=/cgw/api";
    SessionFixture f;
    // Fault paths are patterns: "$" anchors the match at the end of the request path.
    SimFault login = SimFault::reply("POST", "/session$", 200, R"({"controllerVersion":"6.1.2.0.411"})");
    login.headers.append({QByteArrayLiteral("Set-Cookie"), cookie});
    f.sim().addFault(login);
    f.window().btnConnect->click();

    const QList<SimRequest> zoneReads = f.requestsTo("GET", "/cgw/api/public/v7_0/orvzones");
    QCOMPARE(zoneReads.size(), 1);
    QByteArrayList sent;
    for (const auto& h : zoneReads.first().headers) {
        if (h.first == "Cookie")
            sent.append(h.second);
    }
    // Exactly one Cookie header, byte for byte the value that was set.
    QCOMPARE(sent, QByteArrayList{cookie});
}

void TestSession::loginReplyThatIsNotJson()
{
    SessionFixture f;
    f.sim().addFault(SimFault::reply("POST", "/session$", 200, "<html>gateway</html>"));
    const int mark = f.log().size();
    f.window().btnConnect->click();

    QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("Error connecting to CV")});
    // A non-JSON log-in reply logs only this line, with no detected version.
    QCOMPARE(f.logSince(mark), QStringLiteral("Error connecting to CV: the log-in reply is not JSON\n"));
    QVERIFY(f.looksDisconnected());
}

void TestSession::loginTimesOut()
{
    SessionFixture f;
    f.sim().addFault(SimFault::stall("POST", "/session$"));
    // The stalled log-in ends after 300 ms instead of the default time-out.
    f.window().CV->setTimeoutMs(300);
    const int mark = f.log().size();
    QElapsedTimer clock;
    clock.start();
    f.window().btnConnect->click();

    // A bound far above 300 ms that still shows the stall did not run to a longer default.
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("Error connecting to CV")});
    QCOMPARE(f.logSince(mark),
             QStringLiteral("Detected version: 0\nError!\n%1\n").arg(f.window().CV->lastNetworkError()));
    QCOMPARE(f.window().CV->errorCode(), ChannelReply::TimedOut);
    QVERIFY(f.looksDisconnected());

    // A later press whose field check fails still reports the time-out the channel last saw.
    f.window().txtCVUName->clear();
    const int again = f.log().size();
    f.window().btnConnect->click();
    QVERIFY(f.logSince(again).startsWith(QLatin1String("Error!\n")));
}

void TestSession::secondConnectPressWhileWaitingDoesNothing()
{
    SessionFixture f;
    // The log-in reply is held for 300 ms, and the second press lands 100 ms in, while the first
    // is still waiting.
    f.sim().addFault(SimFault::delay("POST", "/session$", 300));
    QTimer::singleShot(100, &f.window(), [&f]() { f.window().btnConnect->click(); });
    f.window().btnConnect->click();

    QVERIFY(f.looksConnected());
    QCOMPARE(f.requestsTo("POST", SessionPath).size(), 1);
    // No DELETE means the second press was not taken as a log-off either.
    QCOMPARE(f.requestsTo("DELETE", SessionPath).size(), 0);
}

void TestSession::disconnectEndsTheSession()
{
    SessionFixture f;
    QVERIFY(f.connect());
    QVERIFY(!AppVars::CVZoneSel.isEmpty());
    // Captured before the log-off, which clears AppVars::CVCookie.
    const QByteArray cookie = AppVars::CVCookie.toLatin1();

    // Fields edited meanwhile do not matter: the log-off goes to the controller of the session.
    f.window().txtCVIP->setText(QStringLiteral("not a host!"));
    f.window().txtCVPort->setText(QStringLiteral("0"));
    const int mark = f.log().size();

    f.window().btnConnect->click();

    const QList<SimRequest> requests = f.sim().requests();
    // The log-off is the only request after connect() cleared the record.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).method, QByteArray("DELETE"));
    QCOMPARE(requests.at(0).path, SessionPath);
    QCOMPARE(requests.at(0).header("Cookie"), cookie);
    QVERIFY(!requests.at(0).hasHeader("Content-Length"));
    QVERIFY(requests.at(0).body.isEmpty());
    // The simulator has ended the session on its side.
    QCOMPARE(f.sim().sessionCount(), 0);

    QVERIFY(f.looksDisconnected());
    QVERIFY(AppVars::CVZoneSel.isEmpty());
    // The channel drops the cookie header along with the session.
    QVERIFY(f.window().CV->requestHeader("Cookie").isEmpty());
    QCOMPARE(f.logSince(mark), QStringLiteral("\n"));
    QVERIFY(f.dialogs().messages.isEmpty());

    // Connecting again, with the fields put right, builds the zone list anew.
    f.window().txtCVIP->setText(QStringLiteral("127.0.0.1"));
    f.window().txtCVPort->setText(QString::number(f.sim().port()));
    QVERIFY(f.connect());
    // The default simulator model holds three zones.
    QCOMPARE(f.window().popZone->count(), 3);
}

void TestSession::disconnectThatTimesOutStaysConnected()
{
    SessionFixture f;
    QVERIFY(f.connect());
    // Kept so the popup can be shown unchanged after the failed log-off.
    const QStringList rows = f.popupRows();
    f.sim().addFault(SimFault::stall("DELETE", "/session$"));
    f.window().CV->setTimeoutMs(300);
    const int mark = f.log().size();

    f.window().btnConnect->click();

    // A timed-out log-off logs the error and keeps the session, zones and features.
    QCOMPARE(f.logSince(mark), QStringLiteral("Error!\n%1\n").arg(f.window().CV->lastNetworkError()));
    QVERIFY(f.looksConnected());
    QCOMPARE(f.popupRows(), rows);
    QCOMPARE(f.featuresEnabled(), 4);

    // The next press tries again, and a refusal by the controller still ends the session here.
    f.sim().endAllSessions();
    f.window().btnConnect->click();
    QVERIFY(f.looksDisconnected());
}

void TestSession::zoneListIsSortedTaggedAndPreselected_data()
{
    QTest::addColumn<QStringList>("zones");       // "id=name", controller order
    QTest::addColumn<QStringList>("rows");        // "name|id", popup order
    QTest::addColumn<QString>("selected");        // selected row's text, empty for none
    QTest::addColumn<QStringList>("choiceLines"); // log lines of the preselection

    // Rows are sorted by name, whatever order the controller used; with no preferred zone nothing
    // is selected.
    QTest::newRow("neither preferred zone")
        << QStringList{"z2=Zeta", "z1=Alpha"} << QStringList{"Alpha|z1", "Zeta|z2"} << QString()
        << QStringList{};
    QTest::newRow("default zone only")
        << QStringList{"s=Site", "d=Default Zone"} << QStringList{"Default Zone|d", "Site|s"}
        << "Default Zone" << QStringList{"d"};
    QTest::newRow("staging wins") << QStringList{"s=Staging Zone", "d=Default Zone", "a=Alpha"}
                                  << QStringList{"Alpha|a", "Default Zone|d", "Staging Zone|s"}
                                  << "Staging Zone" << QStringList{"d", "s"};
    QTest::newRow("staging only, first row")
        << QStringList{"x=Zulu", "s=Staging Zone"} << QStringList{"Staging Zone|s", "Zulu|x"}
        << "Staging Zone" << QStringList{"s"};
    // Equal names keep the controller's order, and the first "Default Zone" is the one chosen.
    QTest::newRow("same names keep their ids")
        << QStringList{"d2=Default Zone", "d1=Default Zone"}
        << QStringList{"Default Zone|d2", "Default Zone|d1"} << "Default Zone" << QStringList{"d2"};
    QTest::newRow("no zones") << QStringList{} << QStringList{} << QString() << QStringList{};
}

void TestSession::zoneListIsSortedTaggedAndPreselected()
{
    QFETCH(QStringList, zones);
    QFETCH(QStringList, rows);
    QFETCH(QString, selected);
    QFETCH(QStringList, choiceLines);

    SessionFixture f(zonesOnly(zones));
    // A stale selection that the new zone list must replace or clear.
    AppVars::CVZoneSel = QStringLiteral("from an earlier session");
    const int mark = f.log().size();
    f.window().btnConnect->click();

    QCOMPARE(f.popupRows(), rows);
    QCOMPARE(f.window().popZone->currentText(), selected);
    const int row = f.window().popZone->currentIndex();
    // currentIndex is -1 when nothing is selected, and then the stored selection must be empty.
    QCOMPARE(AppVars::CVZoneSel, row < 0 ? QString() : f.window().popZone->itemData(row).toString());
    QVERIFY(f.window().popZone->isEnabled());
    QCOMPARE(f.featuresEnabled(), 4);

    QStringList expected;
    for (const QString& zone : zones)
        expected.append(zone.section(QLatin1Char('='), 0, 0) + QStringLiteral(" = ") +
                        zone.section(QLatin1Char('='), 1));
    expected += choiceLines;
    const QStringList lines = f.logSince(mark).split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(3, expected.size()), expected);
    // After the zone and choice lines come the log-in reply and the empty element after the final
    // break.
    QCOMPARE(lines.size(), 3 + expected.size() + 2);

    // Choosing a zone makes it the one the features use, logged alone on its line.
    if (!rows.isEmpty()) {
        const int before = f.log().size();
        // Picks the last row, which is a change unless it was already the preselected one.
        f.window().popZone->setCurrentIndex(rows.size() - 1);
        const QString id = rows.last().section(QLatin1Char('|'), 1);
        QCOMPARE(AppVars::CVZoneSel, id);
        // Only a change of selection is logged.
        if (row != rows.size() - 1)
            QCOMPARE(f.logSince(before), id + QLatin1Char('\n'));
    }
}

void TestSession::zoneListFailuresLeaveOneHonestState_data()
{
    QTest::addColumn<int>(
        "kind"); // 0: a reply of the body below, 1: no reply at all, 2: the body as raw bytes
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("logTail");

    QTest::newRow("not JSON") << 0 << QByteArray("<html>oops</html>")
                              << "Connected... Retrieving Zone List\n"
                                 "Error reading the zone list: the reply is not JSON\n";
    QTest::newRow("no list") << 0 << QByteArray(R"({"message":"busy"})")
                             << "Connected... Retrieving Zone List\nJSON: {\"message\":\"busy\"}\n"
                                "Error reading the zone list: the reply holds no zone list\n";
    QTest::newRow("zone without a name")
        << 0 << QByteArray(R"({"list":[{"id":"a"}]})")
        << "Connected... Retrieving Zone List\nJSON: {\"list\":[{\"id\":\"a\"}]}\n"
           "Error reading the zone list: zone 1 of the list has no id or no name\n";
    QTest::newRow("time-out") << 1 << QByteArray()
                              << "Connected... Retrieving Zone List\nJSON: {}\n"
                                 "Error reading the zone list: no reply within 300 ms\n";
    QTest::newRow("unreadable reply")
        << 2 << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n{}")
        << "Connected... Retrieving Zone List\nJSON: {}\n"
           "Error reading the zone list: connection failed: unreadable reply: unsupported "
           "Transfer-Encoding\n";
}

void TestSession::zoneListFailuresLeaveOneHonestState()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, body);
    QFETCH(QString, logTail);

    SessionFixture f;
    // The backslashes escape '?', so the pattern matches the literal query start.
    if (kind == 0)
        f.sim().addFault(SimFault::reply("GET", "/orvzones\\?", 200, body));
    else if (kind == 1)
        f.sim().addFault(SimFault::stall("GET", "/orvzones\\?"));
    else
        f.sim().addFault(SimFault::raw("GET", "/orvzones\\?", body));
    f.window().CV->setTimeoutMs(300);
    // Must be cleared, since a failed zone read leaves no zone selected.
    AppVars::CVZoneSel = QStringLiteral("old");

    f.window().btnConnect->click();

    QVERIFY(f.log().endsWith(logTail));
    // Sections -2 to -2 take the last non-empty line, e.g. "…\nError reading the zone list: the
    // reply is not JSON\n" gives the error line, which must also be the one message shown.
    const QString shown = logTail.section(QLatin1Char('\n'), -2, -2);
    QCOMPARE(f.dialogs().messages, QStringList{shown});
    // Logged in, but with no zones to work on: only Disconnect leads on.
    QVERIFY(f.looksConnected());
    QCOMPARE(f.window().popZone->count(), 0);
    QVERIFY(!f.window().popZone->isEnabled());
    QCOMPARE(f.featuresEnabled(), 0);
    QVERIFY(AppVars::CVZoneSel.isEmpty());

    // Disconnect still works from this half-connected state.
    f.window().btnConnect->click();
    QVERIFY(f.looksDisconnected());
}

void TestSession::zonesBeyondOneReplyAreReported()
{
    SessionFixture f;
    // totalCount 1500 with only two entries in list must raise one message and still list both
    // zones.
    f.sim().addFault(SimFault::reply(
        "GET", "/orvzones\\?", 200,
        R"({"totalCount":1500,"hasMore":true,"firstIndex":0,"list":[{"id":"a","name":"A"},{"id":"b","name":"B"}]})"));
    f.window().btnConnect->click();

    const QString text = QStringLiteral("The controller holds 1500 zones; only the first 2 are listed.");
    QCOMPARE(f.dialogs().messages, QStringList{text});
    QVERIFY(f.log().contains(text + QLatin1Char('\n')));
    QCOMPARE(f.popupRows(), (QStringList{"A|a", "B|b"}));
    QCOMPARE(f.featuresEnabled(), 4);
}

void TestSession::dripFedReplyIsNotCut()
{
    SessionFixture f;
    // About a second in all, in pieces far less than the time-out apart.
    f.sim().addFault(SimFault::drip("GET", "/orvzones\\?", 16, 60));
    // The whole reply takes longer than this, yet succeeds, so the time-out is not a cap on the
    // whole reply.
    f.window().CV->setTimeoutMs(400);
    QElapsedTimer clock;
    clock.start();
    f.window().btnConnect->click();

    // The elapsed time above 400 ms proves the reply really outlasted the time-out.
    QVERIFY(clock.elapsed() > 400);
    QCOMPARE(f.window().popZone->count(), 3);
    QCOMPARE(f.window().CV->errorCode(), 0);
    QVERIFY(f.dialogs().messages.isEmpty());
}

void TestSession::readHelperReturnsBodiesAsTheyCame()
{
    SessionFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    const int mark = f.log().size();

    // An error status is an ordinary reply: its body comes back with error code 0.
    ChannelReply reply;
    // A 404 is returned as a normal reply with its body.
    const QString notFound = w.CVGet(QStringLiteral("/v7_0/nothing/here"), QString(), &reply);
    QCOMPARE(reply.status, 404);
    QCOMPARE(reply.errorCode, 0);
    QVERIFY(!reply.isSuccess());
    QVERIFY(!notFound.isEmpty());
    QCOMPARE(notFound, QString::fromUtf8(reply.body));

    // A redirect is returned, not followed.
    f.sim().clearRequests();
    // The reply points back at the session path; a single recorded request shows it was not
    // followed.
    f.sim().addFault(SimFault::redirect("GET", "/v7_0/moved$", 302, "/cgw/api/public/v7_0/session", "moved"));
    QCOMPARE(w.CVGet(QStringLiteral("/v7_0/moved"), QString(), &reply), QStringLiteral("moved"));
    QCOMPARE(reply.status, 302);
    QCOMPARE(f.sim().requestCount(), 1);

    // A time-out after part of the body hands back that part, with error code -1.
    f.sim().addFault(SimFault::partialThenStall("GET", "/orvzones\\?", 10));
    w.CV->setTimeoutMs(300);
    const QString part = w.CVGet(QStringLiteral("/v7_0/orvzones?listSize=1000"), QString(), &reply);
    QCOMPARE(part.size(), 10);
    QCOMPARE(reply.errorCode, ChannelReply::TimedOut);
    QCOMPARE(w.CV->errorCode(), ChannelReply::TimedOut);
    // A time-out on a read leaves the session up.
    QVERIFY(f.looksConnected());

    // A body goes with its own request only, and is logged.
    f.sim().clearRequests();
    // A body is logged and sent with Content-Type on that call only; the next call sends none.
    w.CVGet(QStringLiteral("/v7_0/session"), QStringLiteral("{\"a\":1}"));
    w.CVGet(QStringLiteral("/v7_0/session"));
    const QList<SimRequest> requests = f.sim().requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).body, QByteArray("{\"a\":1}"));
    QCOMPARE(requests.at(0).header("Content-Type"), JsonType);
    QVERIFY(requests.at(1).body.isEmpty());
    QVERIFY(!requests.at(1).hasHeader("Content-Length"));
    QCOMPARE(f.logSince(mark), QStringLiteral("Adding Body: {\"a\":1}\n"));
    QVERIFY(f.dialogs().messages.isEmpty());
}

void TestSession::readHelperWhileNotConnected()
{
    SessionFixture f;
    Pellix& w = f.window();
    const int mark = f.log().size();
    ChannelReply reply;

    // Without a session the helper returns an empty string, shows one message and logs nothing for
    // a body-less call.
    QCOMPARE(w.CVGet(QStringLiteral("/v7_0/session"), QString(), &reply), QString());
    QCOMPARE(f.dialogs().messages,
             QStringList{QStringLiteral("Error during GET request - Session not initialised")});
    QVERIFY(!reply.isSuccess());
    QCOMPARE(f.logSince(mark), QString());
    // Only a log-in builds the base address.
    QCOMPARE(AppVars::CVURL, QString());

    // The body is logged even though no request can be sent.
    QCOMPARE(w.CVGet(QStringLiteral("/v7_0/session"), QStringLiteral("{}")), QString());
    QCOMPARE(f.logSince(mark), QStringLiteral("Adding Body: {}\n"));
    QCOMPARE(f.sim().requestCount(), 0);
}

void TestSession::readHelperRestartsTheKeepalivePeriod()
{
    SessionFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    // Coarse timers may run 5% off; the gaps below are far wider.
    w.timeKeepalive->start(2000);
    QTest::qWait(700);
    QVERIFY(w.timeKeepalive->remainingTime() < 1450);
    w.CVGet(QStringLiteral("/v7_0/session"));
    // The read restarted the timer, so nearly the full period remains.
    QVERIFY(w.timeKeepalive->remainingTime() > 1800);

    // A stopped timer (a batch stopped it) is not started by a read.
    w.timeKeepalive->stop();
    w.CVGet(QStringLiteral("/v7_0/session"));
    QVERIFY(!w.timeKeepalive->isActive());
}

void TestSession::requestStartedDuringAnotherWaitGetsItsOwnReply()
{
    SessionFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    // The outer read is held 400 ms; the inner one starts at 100 ms inside that wait.
    f.sim().addFault(SimFault::delay("GET", "/v7_0/session$", 400));

    QString inner;
    ChannelReply innerReply;
    QTimer::singleShot(100, &w, [&]() {
        inner = w.CVGet(QStringLiteral("/v7_0/orvzones?listSize=1000"), QString(), &innerReply);
    });
    ChannelReply outerReply;
    const QString outer = w.CVGet(QStringLiteral("/v7_0/session"), QString(), &outerReply);

    // Each call must get its own body: the zone list for the inner, the session for the outer.
    QVERIFY(QJsonDocument::fromJson(inner.toUtf8()).object().contains(QLatin1String("list")));
    QCOMPARE(innerReply.status, 200);
    QVERIFY(QJsonDocument::fromJson(outer.toUtf8()).object().contains(QLatin1String("domainId")));
    QCOMPARE(outerReply.status, 200);
    // Both requests are counted as finished.
    QCOMPARE(w.CV->requestsInFlight(), 0);
}

void TestSession::keptAliveConnectionIsReused()
{
    SessionFixture f;
    QVERIFY(f.connect());
    for (int i = 0; i < 3; ++i)
        f.window().CVGet(QStringLiteral("/v7_0/session"));
    f.window().btnConnect->click();
    // Log-in, zone read, three reads and the log-off all share one connection.
    QCOMPARE(f.sim().connectionCount(), 1);
}

void TestSession::keepaliveJudgesTheReply_data()
{
    QTest::addColumn<int>("kind"); // 0: the simulator's own reply, 1: the body below, 2: no reply
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("logged"); // after "Keep alive..."; "*": the session reply
    QTest::addColumn<bool>("staysConnected");

    QTest::newRow("healthy") << 0 << QByteArray() << "*" << true;
    // Only this exact text ends the session; the rows after it log other spellings as replies and
    // stay connected.
    QTest::newRow("session ended") << 1 << QByteArray(R"({ "success" : false })")
                                   << "Session ended by server, disconnecting...\n"
                                   << false;
    QTest::newRow("ended, other spacing")
        << 1 << QByteArray(R"({"success":false})") << "{\"success\":false}\n"
        << true;
    QTest::newRow("ended, line end after")
        << 1 << QByteArray("{ \"success\" : false }\n") << "{ \"success\" : false }\n\n"
        << true;
    QTest::newRow("ended among others")
        << 1 << QByteArray(R"({ "success" : false, "x" : 1 })") << "{ \"success\" : false, \"x\" : 1 }\n"
        << true;
    // An empty reply is logged as an empty line and keeps the session.
    QTest::newRow("empty reply") << 1 << QByteArray() << "\n" << true;
    QTest::newRow("no reply") << 2 << QByteArray() << "\n" << true;
}

void TestSession::keepaliveJudgesTheReply()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, body);
    QFETCH(QString, logged);
    QFETCH(bool, staysConnected);

    SessionFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    w.CV->setTimeoutMs(300);
    if (kind == 1)
        f.sim().addFault(SimFault::reply("GET", "/session$", body.isEmpty() ? 200 : 401, body));
    if (kind == 2)
        f.sim().addFault(SimFault::stall("GET", "/session$"));
    // A field edited meanwhile neither moves the tick to another controller nor opens a box.
    w.txtCVIP->setText(QStringLiteral("not a host!"));
    const int mark = f.log().size();

    w.timeKeepalive_Action();

    const QString got = f.logSince(mark);
    QVERIFY(got.startsWith(QLatin1String("Keep alive...")));
    if (logged == QLatin1String("*")) {
        QVERIFY(got.endsWith(QLatin1Char('\n')));
        // 13 is the length of "Keep alive...", so the rest is the logged reply.
        QVERIFY(QJsonDocument::fromJson(got.mid(13).toUtf8()).object().contains(QLatin1String("domainId")));
    } else {
        QCOMPARE(got.mid(13), logged);
    }
    // The reply body is stored whatever it says; for the healthy case it is the logged line
    // without its break.
    QCOMPARE(AppVars::CVSessionAll, kind == 0 ? got.mid(13).chopped(1) : QString::fromUtf8(body));
    QCOMPARE(f.requestsTo("GET", SessionPath).size(), 1);
    QCOMPARE(f.requestsTo("DELETE", SessionPath).size(), staysConnected ? 0 : 1);
    if (staysConnected) {
        QVERIFY(f.looksConnected());
        QCOMPARE(f.featuresEnabled(), 4);
    } else {
        QVERIFY(f.looksDisconnected());
        // The last reply stays, and the next tick finds no session.
        QCOMPARE(AppVars::CVSessionAll, QString::fromUtf8(body));
        w.timeKeepalive_Action();
        // After the session ended, the next tick sends nothing and logs "No Keep alive".
        QVERIFY(f.log().endsWith(QLatin1String("disconnecting...\nNo Keep alive\n")));
    }
    QVERIFY(f.dialogs().messages.isEmpty());
}

void TestSession::keepaliveWhileNotConnected()
{
    SessionFixture f;
    // A tick without a session must not overwrite the stored reply.
    AppVars::CVSessionAll = QStringLiteral("earlier");
    const int mark = f.log().size();
    f.window().timeKeepalive_Action();
    f.window().timeKeepalive_Action();
    QCOMPARE(f.logSince(mark), QStringLiteral("No Keep alive\nNo Keep alive\n"));
    QCOMPARE(AppVars::CVSessionAll, QStringLiteral("earlier"));
    QCOMPARE(f.sim().requestCount(), 0);
    QVERIFY(f.dialogs().messages.isEmpty());
}

void TestSession::keepaliveSkipsTickWhileRequestInFlight()
{
    SessionFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    f.sim().addFault(SimFault::delay("GET", "/orvzones\\?", 400));
    // The tick fires 100 ms into a read held 400 ms, and must neither log nor send.
    QTimer::singleShot(100, &w, [&w]() { w.timeKeepalive_Action(); });
    const int mark = f.log().size();

    const QString zones = w.CVGet(QStringLiteral("/v7_0/orvzones?listSize=1000"));

    QVERIFY(QJsonDocument::fromJson(zones.toUtf8()).object().contains(QLatin1String("list")));
    QCOMPARE(f.logSince(mark), QString());
    QCOMPARE(f.requestsTo("GET", SessionPath).size(), 0);
}

void TestSession::keepaliveTimerDrivesTheTick()
{
    SessionFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    // A 100 ms interval makes the timer fire within the 3000 ms QTRY wait.
    w.timeKeepalive->setInterval(100);
    QTRY_VERIFY_WITH_TIMEOUT(f.log().contains(QLatin1String("Keep alive...{")), 3000);
    w.timeKeepalive->stop();
    QVERIFY(!f.requestsTo("GET", SessionPath).isEmpty());
}

void TestSession::untrustedCertificateSendsNothing()
{
    SessionFixture f;
    // The scripted dialog answers No to the certificate question.
    f.dialogs().trustCertificates = false;
    const int mark = f.log().size();
    f.window().btnConnect->click();

    QCOMPARE(f.dialogs().certificateQuestions.size(), 1);
    // The question carries "address:port", a non-empty middle part and the simulator's SHA-256.
    const QStringList question = f.dialogs().certificateQuestions.first().split(QLatin1Char('|'));
    QCOMPARE(question.size(), 3);
    QCOMPARE(question.at(0), QStringLiteral("127.0.0.1:%1").arg(f.sim().port()));
    QVERIFY(!question.at(1).isEmpty());
    QCOMPARE(question.at(2), f.sim().sha256());

    QCOMPARE(f.sim().requestCount(), 0);
    QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("Error connecting to CV")});
    // Refusing the certificate fails the log-in before any request is sent.
    QCOMPARE(f.logSince(mark), QStringLiteral("Detected version: 0\n\n"));
    QVERIFY(f.looksDisconnected());

    // Asked again at the next attempt: a No is not remembered as a Yes.
    f.dialogs().trustCertificates = true;
    f.window().btnConnect->click();
    // A second question, answered Yes this time, and the log-in goes through.
    QCOMPARE(f.dialogs().certificateQuestions.size(), 2);
    QVERIFY(f.looksConnected());
}

void TestSession::trustedCertificateIsPinnedForTheRun()
{
    SessionFixture f;
    QVERIFY(f.connect());
    QCOMPARE(f.dialogs().certificateQuestions.size(), 1);

    // A dropped connection forces a new TLS handshake: the pinned certificate passes unasked.
    f.sim().addFault(SimFault::drop("GET", "/v7_0/session$"));
    f.window().CVGet(QStringLiteral("/v7_0/session"));
    f.sim().clearFaults();
    const QString again = f.window().CVGet(QStringLiteral("/v7_0/session"));
    QVERIFY(again.contains(QLatin1String("domainId")));
    // At least two connections show a new handshake happened without a second question.
    QVERIFY(f.sim().connectionCount() >= 2);
    QCOMPARE(f.dialogs().certificateQuestions.size(), 1);
}

void TestSession::timeOutWaitsWhileTheUserIsAsked()
{
    SessionFixture f;
    const QUrl session(f.sim().baseUrl() + QString::fromLatin1(SessionPath));

    // Without a question an unverified certificate fails the connection: nothing is ignored wholesale.
    RequestChannel unasked;
    const ChannelReply refused = unasked.sendRequest("GET", session);
    QVERIFY(refused.errorCode > 0);
    QVERIFY(refused.body.isEmpty());
    QCOMPARE(f.sim().requestCount(), 0);

    RequestChannel channel;
    channel.setTimeoutMs(200);
    int asked = 0;
    // The answer takes 600 ms against a 200 ms time-out; the reply still comes, so the wait is not
    // timed while the user is being asked.
    channel.setCertificateQuestion([&asked](const QString&, const QString&, const QString&) {
        ++asked;
        QTest::qWait(600); // the user takes longer than the time-out to answer
        return true;
    });
    const ChannelReply reply = channel.sendRequest("GET", session);
    QCOMPARE(asked, 1);
    QCOMPARE(reply.errorCode, 0);
    QCOMPARE(reply.status, 401);
    // The simulator's reply to a session read without a cookie.
    QCOMPARE(reply.body, QByteArray(R"({ "success" : false })"));
}

void TestSession::unreachableControllerIsAFailedLogin()
{
    SessionFixture f;
    // With the simulator stopped the connection itself fails, shown by a positive error code.
    f.sim().stop();
    const int mark = f.log().size();
    f.window().btnConnect->click();

    QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("Error connecting to CV")});
    QCOMPARE(f.logSince(mark), QStringLiteral("Detected version: 0\n\n"));
    QVERIFY(f.window().CV->errorCode() > 0);
    QVERIFY(f.looksDisconnected());
}

void TestSession::passwordMasking()
{
    // Masking starts checked; the field's text must not change as the echo mode toggles.
    GuiFixture f(QStringLiteral("pellix -pwd=a=b"));
    Pellix& w = f.window();
    QVERIFY(w.chkHidePw->isChecked());
    QCOMPARE(w.txtCVPwd->echoMode(), QLineEdit::Password);
    const QString before = w.txtCVPwd->text();

    w.chkHidePw->click();
    QCOMPARE(w.txtCVPwd->echoMode(), QLineEdit::Normal);
    w.chkHidePw->click();
    QCOMPARE(w.txtCVPwd->echoMode(), QLineEdit::Password);
    QCOMPARE(w.txtCVPwd->text(), before);
}

QTEST_MAIN(TestSession)
#include "test_session.moc"
