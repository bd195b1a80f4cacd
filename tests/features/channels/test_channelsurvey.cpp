// The Refresh action of the Channels page against the controller simulator.
#include "app/appvars.h"
#include "hostileids.h"
#include "simfixture.h"
#include "ui/listbox.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

// Exercises the Channels page's Refresh button against a controller simulator and checks
// everything a run leaves behind: the log text, the dialog messages, the 2.4 GHz and 5 GHz channel
// lists, the AP group popup and APGroupArr, the progress bar, and the request paths the simulator
// recorded. SurveyFixture seeds a known zone, logs in, and marks where the log and the request
// record start, so each check sees only the run under test. Faults added to the simulator replace,
// stall or delay replies whose method and path match a regular expression. Each test uses them to
// drive one failure, or uses whenRequested to act while a reply is outstanding. Q_DECLARE_METATYPE
// lets SimFault serve as a QTest data column.
Q_DECLARE_METATYPE(SimFault)

namespace {
// MACs of the six APs of the surveyed zone; the tests match them verbatim in log lines and request
// paths, so changing one changes every expected string.
const QString ApA = QStringLiteral("2C:C5:D3:00:00:0A");
const QString ApB = QStringLiteral("2C:C5:D3:00:00:0B");
const QString ApC = QStringLiteral("2C:C5:D3:00:00:0C");
const QString ApD = QStringLiteral("2C:C5:D3:00:00:0D");
const QString ApE = QStringLiteral("2C:C5:D3:00:00:0E");
const QString ApF = QStringLiteral("2C:C5:D3:00:00:0F");

// The surveyed zone holds six APs, five connected, in two AP groups; the other zone holds two.
class SurveyFixture
{
public:
    // The channels are chosen so the connected APs give 2.4 GHz counts 1:1, 6:2 (ApA and ApF),
    // 11:1, 15:1 and 5 GHz counts 16:1, 36:2, 100:1, 149:1. ApE shares channels 6 and 100 but is
    // disconnected, so it is logged and never counted.
    SurveyFixture() : m_fixture(options())
    {
        const QList<SimZone> zones = sim().zones();
        surveyed = zones.at(1); // "Staging Zone", which the log-in selects
        other = zones.at(0);
        // Group 0 and group 1 are the simulator's two groups of this zone, which the tests expect
        // to be named "default" and "Floor 1".
        groups = sim().apGroups(surveyed.id);
        addAp(ApA, surveyed, 0, "6", 36, "Connect");
        addAp(ApB, surveyed, 0, "1", 149, "Connect");
        addAp(ApC, surveyed, 1, "11", 36, "Connect");
        addAp(ApD, surveyed, 1, "15", 16, "Connect");
        addAp(ApE, surveyed, 0, "6", 100, "Disconnect");
        addAp(ApF, surveyed, 0, "6", 100, "Connect");
        addAp(QStringLiteral("58:B6:33:00:00:01"), other, 0, "44", 52, "Connect");
        addAp(QStringLiteral("58:B6:33:00:00:02"), other, 1, "3", 60, "Connect");
    }

    // apsPerZone is 0 so the only APs are the eight added in the constructor. groupsPerZone is 2
    // so group indices 0 and 1 exist in both zones.
    static ControllerSim::Options options()
    {
        ControllerSim::Options o = SimFixture::defaultOptions();
        o.zones = 2;
        o.apsPerZone = 0;
        o.groupsPerZone = 2;
        return o;
    }

    // ch24 is parsed with QByteArray::toInt, which yields 0 for text that is no number. group
    // indexes the zone's group list as the simulator returns it.
    void addAp(const QString& mac, const SimZone& zone, int group, const char* ch24, int ch50,
               const char* state)
    {
        SimAp ap;
        ap.mac = mac;
        ap.zoneId = zone.id;
        ap.apGroupId = sim().apGroups(zone.id).at(group).id;
        ap.wifi24Channel = QByteArray(ch24).toInt();
        ap.wifi50Channel = ch50;
        ap.connectionState = QString::fromLatin1(state);
        sim().setAp(ap);
    }

    // Must run before refresh(): it logs in and fails unless the surveyed zone is the selected
    // one. It then empties the request record and the dialog messages and sets mark, so logSince()
    // and requested() cover only what follows.
    bool connect()
    {
        const bool connected = m_fixture.connect() && AppVars::CVZoneSel == surveyed.id;
        sim().clearRequests();
        dialogs().messages.clear();
        mark = log().size();
        return connected;
    }

    // Presses Refresh and remembers the clock around the run, for the stamps.
    void refresh()
    {
        // The stamp the tool writes during the run must equal one of these two readings, so a
        // clock change in the middle of the run still matches. A run spanning three or more
        // readings would not.
        before = {AppVars::NowDate(), AppVars::NowTime()};
        window().btnChanLoad->click();
        after = {AppVars::NowDate(), AppVars::NowTime()};
    }

    bool isStamp(const QString& text, const QString& prefix) const
    {
        // Expected stamp shape is prefix, date, one space, time and a trailing "--". The prefix
        // carries any extra spacing, such as the 5 GHz start stamp's two spaces.
        return text == prefix + before.first + QLatin1Char(' ') + before.second + QStringLiteral("--") ||
               text == prefix + after.first + QLatin1Char(' ') + after.second + QStringLiteral("--");
    }

    // Log text written after the mark that connect() took.
    QString logSince() const { return log().mid(mark); }

    // Request targets of one method, below the API base path.
    QStringList requested(const QByteArray& method = "GET")
    {
        // Paths keep their query string; only the base path is cut away, so entries read like
        // "/v7_0/aps?listSize=10000&zoneId=…".
        QStringList paths;
        for (const SimRequest& request : m_fixture.sim().requests()) {
            if (request.method == method)
                paths << QString::fromUtf8(request.path).remove(QStringLiteral("/cgw/api/public"));
        }
        return paths;
    }

    // Pass-throughs to the wrapped SimFixture, which owns the simulator, the main window and the
    // scripted dialogs.
    ControllerSim& sim() { return m_fixture.sim(); }
    Pellix& window() { return m_fixture.window(); }
    ScriptedDialogs& dialogs() { return m_fixture.dialogs(); }
    QString log() const { return m_fixture.log(); }

    SimZone surveyed;
    SimZone other;
    QList<SimApGroup> groups;
    // Log length at the end of connect(); logSince() starts here.
    int mark = 0;
    // Clock readings taken by refresh() just before and just after the click, compared by
    // isStamp().
    QPair<QString, QString> before;
    QPair<QString, QString> after;

private:
    SimFixture m_fixture;
};

// Runs action once, as soon as the simulator has received a request whose target matches pattern,
// so a test acts while the tool waits for that very reply.
void whenRequested(SurveyFixture& f, const QString& pattern, const std::function<void()>& action)
{
    // The timer is parented to the window, so it is deleted with it. After firing once it only
    // stops. Only the latest recorded request is checked, so the pattern should match a request
    // the tool is still waiting on, which is why the tests pair this with a delay fault.
    auto* poll = new QTimer(&f.window());
    // QTimer fires only from a running event loop, so the action lands while the Refresh click is
    // still in progress and waiting. f is captured by reference and outlives the timer, because
    // the fixture owns the window.
    QObject::connect(poll, &QTimer::timeout, poll, [&f, poll, pattern, action] {
        const QList<SimRequest> requests = f.sim().requests();
        if (requests.isEmpty() ||
            !QString::fromUtf8(requests.last().path).contains(QRegularExpression(pattern)))
            return;
        poll->stop();
        action();
    });
    poll->start(5);
}

// Every row of a list as "column 0|column 1".
QStringList rowsOf(const ListBox* list, int from = 0)
{
    QStringList rows;
    // Rows before from are skipped. A second run's block starts at row 6, so from = 7 reads its
    // channel rows.
    for (int row = from; row < list->rowCount(); ++row)
        rows << list->cell(row, 0) + QLatin1Char('|') + list->cell(row, 1);
    return rows;
}

// Every item text of a combo box, in index order.
QStringList popupRows(const QComboBox* popup)
{
    QStringList rows;
    for (int row = 0; row < popup->count(); ++row)
        rows << popup->itemText(row);
    return rows;
}

// One log line per AP in list order, "mac - 2.4 GHz channel / 5 GHz channel (state)". This
// includes ApE, which is reported even though it is not counted.
const QString SurveyedSummaryLines = ApA + " - 6 / 36 (Connect)\n" + ApB + " - 1 / 149 (Connect)\n" + ApC +
                                     " - 11 / 36 (Connect)\n" + ApD + " - 15 / 16 (Connect)\n" + ApE +
                                     " - 6 / 100 (Disconnect)\n" + ApF + " - 6 / 100 (Connect)\n";
} // namespace

// Each slot builds its own fixture, so no simulator state carries from one test to the next.
class TestChannelSurvey : public QObject
{
    Q_OBJECT
private slots:
    void fullSurvey();
    void secondRunAddsASecondBlock();
    void noConnectedAp();
    void nullSummaryMembers();
    void apListReplyChecks_data();
    void apListReplyChecks();
    void withoutSession();
    void apFailingInTheMiddle_data();
    void apFailingInTheMiddle();
    void apListShortOfTotalCount();
    void apListEmptyThoughCounted();
    void apListEntryWithoutMac();
    void groupNameUnreadable();
    void groupIdIsOnePathSegment();
    void groupIdThatIsNoPathSegmentIsNotRequested_data();
    void groupIdThatIsNoPathSegmentIsNotRequested();
    void macThatIsNoPathSegmentIsNotRequested_data();
    void macThatIsNoPathSegmentIsNotRequested();
    void zoneChangedDuringAWait_data();
    void zoneChangedDuringAWait();
    void sessionEndedDuringTheRun();
    void buttonDisabledDuringTheRun();
    void largeZoneMatchesTheModel();
};

// Happy path: the log, both channel lists, the group popup, the exact request sequence and the
// final button and bar state.
void TestChannelSurvey::fullSurvey()
{
    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();

    f.refresh();

    // The totals are one list in ascending channel order across both bands: 1, 6, 11, 15, 16, 36,
    // 100, 149. Channel 6 counts 2, from ApA and ApF, while the disconnected ApE is left out.
    QCOMPARE(f.logSince(), "Loading APs from " + f.surveyed.id + "\n" + ApA + "\n" + ApB + "\n" + ApC + "\n" +
                               ApD + "\n" + ApE + "\n" + ApF + "\nRetrieved 6 APs... Loading AP Data\n" +
                               SurveyedSummaryLines +
                               "Done!\nCounting Totals...\n1 1\n6 2\n11 1\n15 1\n16 1\n36 2\n100 1\n149 1\n");
    QCOMPARE(f.dialogs().messages, QStringList());

    const QStringList chan2 = rowsOf(w.listChan2);
    // Six rows: the start stamp, four channel rows and the end stamp.
    QCOMPARE(chan2.size(), 6);
    QVERIFY2(f.isStamp(w.listChan2->cell(0, 0), "--Started: "), qPrintable(chan2.first()));
    QCOMPARE(chan2.mid(1, 4), QStringList({"1|1", "6|2", "11|1", "15|1"}));
    QVERIFY2(f.isStamp(w.listChan2->cell(5, 0), "--Ended: "), qPrintable(chan2.last()));
    const QStringList chan5 = rowsOf(w.listChan5);
    QCOMPARE(chan5.size(), 6);
    QVERIFY2(f.isStamp(w.listChan5->cell(0, 0), "--Started:  "), qPrintable(chan5.first()));
    QCOMPARE(chan5.mid(1, 4), QStringList({"16|1", "36|2", "100|1", "149|1"}));
    QVERIFY2(f.isStamp(w.listChan5->cell(5, 0), "--Ended: "), qPrintable(chan5.last()));
    // The stamp row's count column is empty.
    QCOMPARE(w.listChan2->cell(0, 1), QString());
    QVERIFY(w.listChan2->isEnabled());
    QVERIFY(w.listChan5->isEnabled());

    // Groups in order of first appearance; the popup stays hidden.
    QCOMPARE(popupRows(w.popAPGrp), QStringList({"-All-", "default", "Floor 1"}));
    // One entry per group, {id, name, ""}, in the order the groups first appear among the APs.
    QCOMPARE(AppVars::APGroupArr,
             QVector<QStringList>({{f.groups.at(0).id, "default", ""}, {f.groups.at(1).id, "Floor 1", ""}}));
    QVERIFY(w.popAPGrp->isHidden());

    // Requests come in this order: the AP list, one summary per AP in list order, then one group
    // request per distinct group.
    QStringList expected{"/v7_0/aps?listSize=10000&zoneId=" + f.surveyed.id};
    for (const QString& mac : {ApA, ApB, ApC, ApD, ApE, ApF})
        expected << "/v7_0/aps/" + mac + "/operational/summary";
    expected << "/v7_0/orvzones/" + f.surveyed.id + "/apgroups/" + f.groups.at(0).id;
    expected << "/v7_0/orvzones/" + f.surveyed.id + "/apgroups/" + f.groups.at(1).id;
    QCOMPARE(f.requested(), expected);

    QVERIFY(w.btnChanLoad->isEnabled());
    QVERIFY(w.progBar->isHidden());
    // The bar's maximum is the number of listed APs. It ends full and hidden.
    QCOMPARE(w.progBar->maximum(), 6);
    QCOMPARE(w.progBar->value(), 6);

    // The group popup's handler names the group of the latest block.
    w.popAPGrp->setCurrentIndex(2);
    // Index 2 is the second group of the latest block, which maps to APGroupArr entry 1. The
    // handler also logs the name.
    QCOMPARE(AppVars::APGroupSel, QStringLiteral("Floor 1"));
    QVERIFY(f.log().endsWith("149 1\nFloor 1\n"));
}

void TestChannelSurvey::secondRunAddsASecondBlock()
{
    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    f.refresh();
    const QStringList firstChan2 = rowsOf(w.listChan2);
    const QStringList firstChan5 = rowsOf(w.listChan5);

    // Without ApB, channels 1 and 149 drop out, leaving three channel rows per band in the second
    // block.
    f.sim().removeAp(ApB); // channels 1 and 149 leave the count
    f.refresh();

    // The first block's rows stay untouched above the new block.
    QCOMPARE(rowsOf(w.listChan2).mid(0, 6), firstChan2);
    QCOMPARE(rowsOf(w.listChan5).mid(0, 6), firstChan5);
    QCOMPARE(rowsOf(w.listChan2, 7).mid(0, 3), QStringList({"6|2", "11|1", "15|1"}));
    QCOMPARE(rowsOf(w.listChan5, 7).mid(0, 3), QStringList({"16|1", "36|2", "100|1"}));
    // 6 rows of the first block plus 5 of the second: stamp, three channels, stamp.
    QCOMPARE(w.listChan2->rowCount(), 11);
    QCOMPARE(w.listChan5->rowCount(), 11);
    QVERIFY(f.isStamp(w.listChan2->cell(6, 0), "--Started: "));
    QVERIFY(f.isStamp(w.listChan5->cell(10, 0), "--Ended: "));
    // The popup is appended to as well, not replaced, so each block's "-All-" and group names
    // repeat.
    QCOMPARE(popupRows(w.popAPGrp),
             QStringList({"-All-", "default", "Floor 1", "-All-", "default", "Floor 1"}));

    // Only the latest block stands for APGroupArr; "-All-" and older rows name no group.
    const int mark = f.log().size();
    // Index 4 is "default" in the second block and resolves to a group. Index 2 is the first
    // block's "Floor 1" and index 3 is the second "-All-"; both leave APGroupSel empty and log
    // nothing, hence the single "default" line.
    w.popAPGrp->setCurrentIndex(4);
    QCOMPARE(AppVars::APGroupSel, QStringLiteral("default"));
    w.popAPGrp->setCurrentIndex(2);
    QCOMPARE(AppVars::APGroupSel, QString());
    w.popAPGrp->setCurrentIndex(3);
    QCOMPARE(AppVars::APGroupSel, QString());
    QCOMPARE(f.log().mid(mark), QStringLiteral("default\n"));
}

void TestChannelSurvey::noConnectedAp()
{
    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    // Every AP in the model, including those of the other zone, is set to disconnected.
    f.sim().editModel([](SimModel& model) {
        for (SimAp& ap : model.aps)
            ap.connectionState = QStringLiteral("Disconnect");
    });

    f.refresh();

    QVERIFY2(f.logSince().endsWith(" - 6 / 100 (Disconnect)\nDone!\nCounting Totals...\n"),
             qPrintable(f.logSince()));
    // With nothing counted, each list holds only its start and end stamps, no group is requested,
    // and the popup holds only "-All-".
    QCOMPARE(w.listChan2->rowCount(), 2);
    QVERIFY(f.isStamp(w.listChan2->cell(1, 0), "--Ended: "));
    QCOMPARE(w.listChan5->rowCount(), 2);
    QVERIFY(w.listChan5->isEnabled());
    QCOMPARE(popupRows(w.popAPGrp), QStringList{"-All-"});
    QVERIFY(AppVars::APGroupArr.isEmpty());
    QCOMPARE(f.requested().filter("/apgroups/"), QStringList());
    QCOMPARE(f.dialogs().messages, QStringList());
}

// A single-band AP sends its 5 GHz channel as null, and so may an AP that is not connected.
void TestChannelSurvey::nullSummaryMembers()
{
    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    // Takes the simulator's own summary for mac, sets the named members to JSON null and serves
    // that body in place of the normal reply.
    const auto withNull = [&f](const QString& mac, const QStringList& members) {
        QJsonObject summary = f.sim().apSummary(mac);
        for (const QString& member : members)
            summary.insert(member, QJsonValue::Null);
        f.sim().addFault(SimFault::reply("GET", "/aps/" + mac + "/operational/summary$", 200,
                                         QJsonDocument(summary).toJson(QJsonDocument::Compact)));
    };
    withNull(ApB, {"wifi50Channel"});
    // ApE is disconnected, so its null group id does not cause a skip.
    withNull(ApE, {"wifi24Channel", "wifi50Channel", "apGroupId"});

    f.refresh();

    // A null channel is logged as empty text between the separators.
    QVERIFY2(f.logSince().contains(ApB + " - 1 /  (Connect)\n"), qPrintable(f.logSince()));
    QVERIFY2(f.logSince().contains(ApE + " -  /  (Disconnect)\n"), qPrintable(f.logSince()));
    QVERIFY(!f.logSince().contains("skipped"));
    // ApB's 2.4 GHz channel counts; its empty 5 GHz channel counts as channel 0.
    QCOMPARE(rowsOf(w.listChan2).mid(1, 5), QStringList({"0|1", "1|1", "6|2", "11|1", "15|1"}));
    // ApB's 149 is gone from the 5 GHz list because its 5 GHz value was null.
    QCOMPARE(rowsOf(w.listChan5).mid(1, 3), QStringList({"16|1", "36|2", "100|1"}));
    QCOMPARE(f.dialogs().messages, QStringList());
}

void TestChannelSurvey::apListReplyChecks_data()
{
    // Status 0 selects a raw fault, where body is the whole HTTP reply rather than a payload.
    QTest::addColumn<int>("status"); // 0: the body is the whole reply, raw
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    const QString empty = QStringLiteral("Error! (CV returned empty values)");
    const QString unreadable = QStringLiteral("Error! The zone's AP list could not be read: ");
    // Empty, whitespace-only and "{}" bodies all give the "empty values" error. A totalCount of 0
    // with an empty list gives "no APs". Other malformed shapes give the "could not be read" text
    // with a reason.
    QTest::newRow("empty") << 200 << QByteArray() << empty;
    QTest::newRow("blank") << 200 << QByteArray(" \r\n\t ") << empty;
    QTest::newRow("{}") << 200 << QByteArray("{}") << empty;
    QTest::newRow("no APs") << 200 << QByteArray(R"({"totalCount":0,"hasMore":false,"list":[]})")
                            << "Error! This Zone has no APs!";
    // The message is compared with startsWith, so the parser detail after "not JSON (" is free to
    // vary.
    QTest::newRow("not JSON") << 200 << QByteArray("<html>Bad gateway</html>") << unreadable + "not JSON (";
    QTest::newRow("array") << 200 << QByteArray("[]") << unreadable + "not a JSON object";
    QTest::newRow("no list") << 200 << QByteArray(R"({"totalCount":3})") << unreadable + "no \"list\"";
    QTest::newRow("error status") << 500 << QByteArray(R"({"message":"busy"})")
                                  << unreadable + "no \"totalCount\" (HTTP 500)";
    // A reply whose status line cannot be parsed, to reach the connection-failure path.
    QTest::newRow("unreadable reply")
        << 0 << QByteArray("HTTP/1.1 000 Zero\r\nContent-Length: 0\r\n\r\n")
        << unreadable + "connection failed: unreadable reply: malformed status line";
}

void TestChannelSurvey::apListReplyChecks()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);

    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    f.sim().addFault(status == 0 ? SimFault::raw("GET", "/aps\\?", body)
                                 : SimFault::reply("GET", "/aps\\?", status, body));

    f.refresh();

    // Exactly one dialog, echoed as the log's second line, and nothing requested after the AP
    // list. The lists stay empty and disabled, yet the button comes back and the bar is hidden.
    QCOMPARE(f.dialogs().messages.size(), 1);
    QVERIFY2(f.dialogs().messages.first().startsWith(message), qPrintable(f.dialogs().messages.first()));
    QCOMPARE(f.logSince(), "Loading APs from " + f.surveyed.id + "\n" + f.dialogs().messages.first() + "\n");
    QCOMPARE(f.requested().size(), 1);
    QCOMPARE(w.listChan2->rowCount(), 0);
    QCOMPARE(w.listChan5->rowCount(), 0);
    QVERIFY(!w.listChan2->isEnabled());
    QCOMPARE(w.popAPGrp->count(), 0);
    QVERIFY(w.btnChanLoad->isEnabled());
    QVERIFY(w.progBar->isHidden());
}

void TestChannelSurvey::withoutSession()
{
    SurveyFixture f;
    // No connect(), so there is no session. The button is forced on and the action slot is called
    // directly.
    Pellix& w = f.window();
    f.dialogs().messages.clear();
    w.btnChanLoad->setEnabled(true);

    w.btnChanLoad_Action();

    // The GET error comes first, then the empty-values error. No request reaches the simulator,
    // and the button ends disabled.
    QCOMPARE(f.dialogs().messages, QStringList({"Error during GET request - Session not initialised",
                                                "Error! (CV returned empty values)"}));
    QCOMPARE(f.sim().requestCount(), 0);
    QCOMPARE(w.listChan2->rowCount(), 0);
    QVERIFY(!w.btnChanLoad->isEnabled()); // the look of no session
}

void TestChannelSurvey::apFailingInTheMiddle_data()
{
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<QString>("reason");

    // Every fault hits ApC's summary, the third AP in the list. The regex is anchored with $ so
    // only the summary path matches.
    const QString summary = "/aps/" + ApC + "/operational/summary$";
    // A stall gives no reply, so the tool's one-second wait expires.
    QTest::newRow("time-out") << SimFault::stall("GET", summary) << "no reply within 1 second";
    QTest::newRow("not JSON") << SimFault::reply("GET", summary, 200, "Service Unavailable") << "not JSON (";
    QTest::newRow("empty object") << SimFault::reply("GET", summary, 200, "{}") << "no \"wifi24Channel\"";
    QTest::newRow("unknown AP") << SimFault::reply("GET", summary, 404, R"({"message":"AP not found"})")
                                << "no \"wifi24Channel\" (HTTP 404)";
    // Channels and state are present but apGroupId is missing, which also counts as unreadable.
    QTest::newRow("no group") << SimFault::reply(
                                     "GET", summary, 200,
                                     R"({"wifi24Channel":11,"wifi50Channel":36,"connectionState":"Connect"})")
                              << "no \"apGroupId\"";
}

// One failing summary must not stop the run. ApC is logged as skipped between ApB and ApD and the
// remaining APs are still read.
void TestChannelSurvey::apFailingInTheMiddle()
{
    QFETCH(SimFault, fault);
    QFETCH(QString, reason);

    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    f.sim().addFault(fault);

    f.refresh();

    const QString log = f.logSince();
    const QString skipped = ApC + " - skipped: " + reason;
    QVERIFY2(log.contains("\n" + ApB + " - 1 / 149 (Connect)\n" + skipped), qPrintable(log));
    QVERIFY2(log.contains("\n" + ApD + " - 15 / 16 (Connect)\n"), qPrintable(log));
    // The warning follows "Done!", in the log and as the only dialog, and its count covers only
    // failed APs.
    const QString warning = QStringLiteral("Warning: 1 of 6 APs could not be read and are not counted.");
    // ApC's 11 and 36 are no longer counted, so 11 disappears and 36 drops to 1.
    QVERIFY2(log.endsWith(ApF + " - 6 / 100 (Connect)\nDone!\n" + warning +
                          "\nCounting Totals...\n1 1\n6 2\n15 1\n16 1\n36 1\n100 1\n149 1\n"),
             qPrintable(log));
    QCOMPARE(f.dialogs().messages, QStringList{warning});
    QCOMPARE(rowsOf(w.listChan2).mid(1, 3), QStringList({"1|1", "6|2", "15|1"}));
    QCOMPARE(rowsOf(w.listChan5).mid(1, 4), QStringList({"16|1", "36|1", "100|1", "149|1"}));
    QVERIFY(f.isStamp(w.listChan5->cell(5, 0), "--Ended: "));
    QVERIFY(w.btnChanLoad->isEnabled());
    QVERIFY(w.progBar->isHidden());
}

// The list carries 2 entries while totalCount claims 8, with hasMore set.
void TestChannelSurvey::apListShortOfTotalCount()
{
    SurveyFixture f;
    QVERIFY(f.connect());
    f.sim().addFault(SimFault::reply("GET", "/aps\\?", 200,
                                     QStringLiteral(R"({"totalCount":8,"hasMore":true,"list":[{"mac":"%1"},)"
                                                    R"({"mac":"%2"}]})")
                                         .arg(ApA, ApB)
                                         .toUtf8()));

    f.refresh();

    const QString warning = QStringLiteral(
        "Warning: the controller listed only 2 of the 8 APs of this zone; the others are not counted.");
    // The shortfall warning comes right after "Retrieved", before any summary. Only the two listed
    // APs are read and counted, and there is no "could not be read" warning.
    QCOMPARE(f.logSince(), "Loading APs from " + f.surveyed.id + "\n" + ApA + "\n" + ApB +
                               "\nRetrieved 2 APs... Loading AP Data\n" + warning + "\n" + ApA +
                               " - 6 / 36 (Connect)\n" + ApB +
                               " - 1 / 149 (Connect)\nDone!\nCounting Totals...\n1 1\n6 1\n36 1\n149 1\n");
    QCOMPARE(f.dialogs().messages, QStringList{warning});
}

void TestChannelSurvey::apListEmptyThoughCounted()
{
    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    // An empty list with a totalCount of 8 is not treated like the zero-count "no APs" error; the
    // run goes on with no APs.
    f.sim().addFault(SimFault::reply("GET", "/aps\\?", 200, R"({"totalCount":8,"hasMore":true,"list":[]})"));
    int barMaximum = -1;
    // A zero-interval timer samples the bar's maximum each time the event loop turns while the bar
    // is visible during the run.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (w.progBar->isVisible())
            barMaximum = w.progBar->maximum();
    });
    probe.start(0);

    f.refresh();

    // A bar from 0 to 0 would be drawn as an endless busy animation.
    QVERIFY(barMaximum != 0);
    // With zero APs the bar ends with maximum 1 and value 0.
    QCOMPARE(w.progBar->maximum(), 1);
    QCOMPARE(w.progBar->value(), 0);
    QVERIFY(f.logSince().contains("Retrieved 0 APs... Loading AP Data\n"));
}

void TestChannelSurvey::apListEntryWithoutMac()
{
    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    f.sim().addFault(
        SimFault::reply("GET", "/aps\\?", 200,
                        QStringLiteral(R"({"totalCount":3,"list":[{"mac":"%1"},{"MAC":"%2"},{"mac":"%2"}]})")
                            .arg(ApA, ApB)
                            .toUtf8()));

    f.refresh();

    const QString warning = QStringLiteral("Warning: 1 of 3 APs could not be read and are not counted.");
    // The bad entry is logged at its position in the list, but "Retrieved" still counts all 3
    // entries. The warning reports 1 of 3.
    QCOMPARE(f.logSince(),
             "Loading APs from " + f.surveyed.id + "\n" + ApA + "\nAP list entry 2 skipped: no \"mac\"\n" +
                 ApB + "\nRetrieved 3 APs... Loading AP Data\n" + ApA + " - 6 / 36 (Connect)\n" + ApB +
                 " - 1 / 149 (Connect)\nDone!\n" + warning + "\nCounting Totals...\n1 1\n6 1\n36 1\n149 1\n");
    QCOMPARE(f.dialogs().messages, QStringList{warning});
    // The list, two summaries and one group request, since ApA and ApB share group 0.
    QCOMPARE(f.requested().size(), 1 + 2 + 1);
    // The skipped entry still advances the bar to the full count.
    QCOMPARE(w.progBar->value(), 3);
}

void TestChannelSurvey::groupNameUnreadable()
{
    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    const QString id = f.groups.at(1).id;
    // Only the second group's name request fails.
    f.sim().addFault(SimFault::reply("GET", "/apgroups/" + id + "$", 404, R"({"message":"no such group"})"));

    f.refresh();

    // The group's failure line comes right after "Counting Totals..." and before the counts. It is
    // only logged: no dialog, and the end stamp is still written.
    QVERIFY(f.logSince().endsWith(
        "Counting Totals...\nAP group " + id +
        ": name could not be read (no \"name\" (HTTP 404)); shown by its id.\n1 1\n6 2\n"
        "11 1\n15 1\n16 1\n36 2\n100 1\n149 1\n"));
    QCOMPARE(popupRows(w.popAPGrp), QStringList({"-All-", "default", id}));
    // The id stands in for the name in APGroupArr and in the popup.
    QCOMPARE(AppVars::APGroupArr.at(1), QStringList({id, id, ""}));
    QCOMPARE(w.listChan2->rowCount(), 6);
    QVERIFY(f.isStamp(w.listChan2->cell(5, 0), "--Ended: "));
    QCOMPARE(f.dialogs().messages, QStringList());
}

void TestChannelSurvey::groupIdIsOnePathSegment()
{
    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    // This id holds a slash, a space and a question mark, which would split or cut off a raw URL
    // path.
    f.sim().addApGroup({QStringLiteral("east/2 b?x"), f.surveyed.id, QStringLiteral("East wing"), QString()});
    SimAp ap = *f.sim().ap(ApA);
    ap.apGroupId = QStringLiteral("east/2 b?x");
    f.sim().setAp(ap);

    f.refresh();

    // Each character is percent-encoded ("/" as %2F, " " as %20, "?" as %3F) so the id stays one
    // path segment.
    QVERIFY(f.requested().contains("/v7_0/orvzones/" + f.surveyed.id + "/apgroups/east%2F2%20b%3Fx"));
    // "East wing" comes first because ApA is the first AP and now belongs to it. "default" is
    // still reached through ApB.
    QCOMPARE(popupRows(w.popAPGrp), QStringList({"-All-", "East wing", "default", "Floor 1"}));
    QCOMPARE(f.dialogs().messages, QStringList());
}

void TestChannelSurvey::groupIdThatIsNoPathSegmentIsNotRequested_data()
{
    // The rows come from addIdsThatAreNoPathSegment and supply the json, id and reason columns
    // fetched below.
    addIdsThatAreNoPathSegment();
}

// The group is shown by its id with the reason, and the other groups are still named.
void TestChannelSurvey::groupIdThatIsNoPathSegmentIsNotRequested()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(QString, reason);

    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    // A string placeholder is inserted and then replaced by the raw json text, so apGroupId can be
    // any JSON value and not only a string.
    QJsonObject summary = f.sim().apSummary(ApA);
    summary.insert(QStringLiteral("apGroupId"), QStringLiteral("@id@"));
    const QByteArray body = QJsonDocument(summary).toJson(QJsonDocument::Compact).replace("\"@id@\"", json);
    f.sim().addFault(SimFault::reply("GET", "/aps/" + ApA + "/operational/summary$", 200, body));

    f.refresh();

    QVERIFY2(f.logSince().contains("Counting Totals...\nAP group " + id + ": name could not be read (" +
                                   reason + "); shown by its id.\n1 1\n"),
             qPrintable(f.logSince()));
    QCOMPARE(popupRows(w.popAPGrp), QStringList({"-All-", id, "default", "Floor 1"}));
    // Only the two well-formed groups are requested. The unusable id appears solely through its
    // log line and popup row.
    QCOMPARE(f.requested().filter("/apgroups"),
             QStringList({"/v7_0/orvzones/" + f.surveyed.id + "/apgroups/" + f.groups.at(0).id,
                          "/v7_0/orvzones/" + f.surveyed.id + "/apgroups/" + f.groups.at(1).id}));
    // The list, six summaries and two group requests, with none for the rejected id.
    QCOMPARE(f.requested().size(), 1 + 6 + 2);
    QCOMPARE(f.dialogs().messages, QStringList());
}

void TestChannelSurvey::macThatIsNoPathSegmentIsNotRequested_data()
{
    addIdsThatAreNoPathSegment();
}

// An AP of the list whose MAC cannot be requested is skipped with the reason; the others are read.
void TestChannelSurvey::macThatIsNoPathSegmentIsNotRequested()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(QString, reason);

    SurveyFixture f;
    QVERIFY(f.connect());
    // The middle entry's mac is the raw json value, spliced between two normal entries.
    f.sim().addFault(SimFault::reply("GET", "/aps\\?", 200,
                                     R"({"totalCount":3,"list":[{"mac":")" + ApA.toUtf8() + R"("},{"mac":)" +
                                         json + R"(},{"mac":")" + ApB.toUtf8() + R"("}]})"));

    f.refresh();

    const QString warning = QStringLiteral("Warning: 1 of 3 APs could not be read and are not counted.");
    // The rejected MAC still appears in the list part of the log and is then skipped with the
    // reason. The totals count only ApA and ApB.
    QCOMPARE(f.logSince(), "Loading APs from " + f.surveyed.id + "\n" + ApA + "\n" + id + "\n" + ApB +
                               "\nRetrieved 3 APs... Loading AP Data\n" + ApA + " - 6 / 36 (Connect)\n" + id +
                               " - skipped: " + reason + "\n" + ApB + " - 1 / 149 (Connect)\nDone!\n" +
                               warning + "\nCounting Totals...\n1 1\n6 1\n36 1\n149 1\n");
    QCOMPARE(f.dialogs().messages, QStringList{warning});
    // No summary request is made for the rejected MAC, and one group request covers ApA and ApB.
    QCOMPARE(
        f.requested(),
        QStringList({"/v7_0/aps?listSize=10000&zoneId=" + f.surveyed.id,
                     "/v7_0/aps/" + ApA + "/operational/summary", "/v7_0/aps/" + ApB + "/operational/summary",
                     "/v7_0/orvzones/" + f.surveyed.id + "/apgroups/" + f.groups.at(0).id}));
}

void TestChannelSurvey::zoneChangedDuringAWait_data()
{
    // A path pattern for the request that is held back while the zone popup changes.
    QTest::addColumn<QString>("delayed");
    QTest::newRow("AP list") << "/aps\\?";
    QTest::newRow("summary") << "/aps/" + ApB + "/operational/summary$";
    QTest::newRow("AP group") << "/apgroups/";
}

void TestChannelSurvey::zoneChangedDuringAWait()
{
    QFETCH(QString, delayed);

    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    // 400 ms holds the matching reply long enough for the poll in whenRequested to act while the
    // tool is still waiting.
    f.sim().addFault(SimFault::delay("GET", delayed, 400));
    const int otherRow = w.popZone->findText(f.other.name);
    QVERIFY(otherRow >= 0);
    whenRequested(f, delayed, [&] { w.popZone->setCurrentIndex(otherRow); });

    f.refresh();

    // The zone pick is applied at once, but the run keeps the zone it started with.
    QCOMPARE(AppVars::CVZoneSel, f.other.id); // the pick took effect during the run
    const QStringList paths = f.requested();
    QCOMPARE(paths.size(), 1 + 6 + 2);
    QCOMPARE(paths.first(), "/v7_0/aps?listSize=10000&zoneId=" + f.surveyed.id);
    // Requests after the list and six summaries are the two group requests, and both still name
    // the surveyed zone.
    for (const QString& path : paths.mid(7))
        QVERIFY2(path.startsWith("/v7_0/orvzones/" + f.surveyed.id + "/apgroups/"), qPrintable(path));
    QVERIFY(f.logSince().startsWith("Loading APs from " + f.surveyed.id + "\n"));
    QVERIFY(f.logSince().contains(f.other.id + "\n")); // the zone handler's own line
    // The counts and groups equal the full survey's, so the run was not redirected.
    QCOMPARE(rowsOf(w.listChan5).mid(1, 4), QStringList({"16|1", "36|2", "100|1", "149|1"}));
    QCOMPARE(popupRows(w.popAPGrp), QStringList({"-All-", "default", "Floor 1"}));
    QCOMPARE(f.dialogs().messages, QStringList());
}

void TestChannelSurvey::sessionEndedDuringTheRun()
{
    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    const QString summaryB = "/aps/" + ApB + "/operational/summary$";
    // The summary of ApB, the second AP, is held back while the Connect button is clicked, which
    // ends the session.
    f.sim().addFault(SimFault::delay("GET", summaryB, 400));
    whenRequested(f, summaryB, [&] { w.btnConnect->click(); });

    f.refresh();

    QVERIFY(AppVars::CVCookie.isEmpty());
    // ApC through ApF are never requested, which accounts for the 4 of 6. The run stops with this
    // dialog as the log's last line.
    const QString stopped =
        QStringLiteral("Error! The session ended during the channel survey; 4 of 6 APs were not read.");
    QCOMPARE(f.dialogs().messages, QStringList{stopped});
    QVERIFY(f.logSince().endsWith(stopped + "\n"));
    QVERIFY(!f.requested().contains("/v7_0/aps/" + ApC + "/operational/summary"));
    // The start stamp has already been written, but no counts and no end stamp follow, and the
    // popup stays empty.
    QCOMPARE(w.listChan2->rowCount(), 1); // the start stamp only
    QCOMPARE(w.listChan5->rowCount(), 1);
    QCOMPARE(w.popAPGrp->count(), 0);
    QVERIFY(!w.btnChanLoad->isEnabled()); // logged off, as the connection bar shows
    QVERIFY(w.progBar->isHidden());
}

void TestChannelSurvey::buttonDisabledDuringTheRun()
{
    SurveyFixture f;
    QVERIFY(f.connect());
    Pellix& w = f.window();
    // Both delays keep the tool waiting, so the two actions below run while the click is still in
    // progress.
    f.sim().addFault(SimFault::delay("GET", "/aps\\?", 300));
    f.sim().addFault(SimFault::delay("GET", "/operational/summary$", 300));
    bool enabledDuringListWait = true;
    bool barShownDuringSummaryWait = false;
    // While the list reply is pending, the button must already be off. Clicking it again must not
    // start a second run.
    whenRequested(f, "/aps\\?", [&] {
        enabledDuringListWait = w.btnChanLoad->isEnabled();
        w.btnChanLoad->click(); // no second run
    });
    // The summary pattern matches each summary, but the action runs only at the first.
    whenRequested(f, "/operational/summary$", [&] { barShownDuringSummaryWait = w.progBar->isVisible(); });
    f.refresh();

    QVERIFY(!enabledDuringListWait);
    QVERIFY(barShownDuringSummaryWait);
    // A single list request proves the second click was ignored. Six rows per list show the first
    // run finished normally.
    QCOMPARE(f.requested().count("/v7_0/aps?listSize=10000&zoneId=" + f.surveyed.id), 1);
    QCOMPARE(w.listChan2->rowCount(), 6);
}

void TestChannelSurvey::largeZoneMatchesTheModel()
{
    // Built directly on SimFixture with the simulator's own APs: 1500 per zone in 6 groups,
    // checked against the model rather than fixed strings.
    ControllerSim::Options options = SimFixture::defaultOptions();
    options.zones = 2;
    options.apsPerZone = 1500;
    options.groupsPerZone = 6;
    SimFixture f(options);
    QVERIFY(f.connect());
    Pellix& w = f.window();
    f.dialogs().messages.clear();

    // The counts the survey should reach, straight from the model.
    const QString zoneId = AppVars::CVZoneSel;
    QMap<int, int> channels;
    QSet<QString> groups;
    for (const SimAp& ap : f.sim().aps(zoneId)) {
        if (ap.connectionState != QLatin1String("Connect"))
            continue;
        // Both bands go into one map keyed by channel, so QMap's ascending order matches the
        // tool's single sorted total list.
        ++channels[ap.wifi24Channel];
        ++channels[ap.wifi50Channel];
        groups.insert(ap.apGroupId);
    }
    QStringList expected24;
    QStringList expected5;
    // Channels up to 15 go to the 2.4 GHz list and higher ones to the 5 GHz list, the same split
    // the smaller tests show with 15 and 16.
    for (auto it = channels.cbegin(); it != channels.cend(); ++it)
        (it.key() <= 15 ? expected24 : expected5) << QStringLiteral("%1|%2").arg(it.key()).arg(it.value());

    QElapsedTimer timer;
    timer.start();
    w.btnChanLoad->click();
    // The timing is only printed; no limit is checked.
    qInfo("Surveyed %d APs in %lld ms", options.apsPerZone, timer.elapsed());

    QCOMPARE(f.dialogs().messages, QStringList());
    QCOMPARE(rowsOf(w.listChan2).mid(1, expected24.size()), expected24);
    QCOMPARE(rowsOf(w.listChan5).mid(1, expected5.size()), expected5);
    // Channel rows plus the start and end stamps.
    QCOMPARE(w.listChan2->rowCount(), expected24.size() + 2);
    QCOMPARE(w.listChan5->rowCount(), expected5.size() + 2);
    QCOMPARE(AppVars::APGroupArr.size(), groups.size());
    // One popup row per distinct group, plus "-All-".
    QCOMPARE(w.popAPGrp->count(), groups.size() + 1);
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot. The moc
// include supplies the Q_OBJECT code for a class defined in this .cpp.
QTEST_MAIN(TestChannelSurvey)
#include "test_channelsurvey.moc"
