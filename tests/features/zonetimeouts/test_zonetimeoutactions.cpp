/*
 * Tests the zone time-out write and load buttons of the main window against a simulated
 * controller, with one request per zone in the zone popup: PATCH for writing, GET for loading.
 * init builds a fresh fixture that is already connected and lists three zones. startAction then
 * marks where the log and the dialog records stand and clears the request log before clicking, so
 * each check sees only what that action produced. Faults and yes/no answers are queued on the
 * simulator and the dialogs before the click, and results are read from the log text, the recorded
 * requests, the dialog records and the progress bar.
 */
#include "app/appvars.h"
#include "simfixture.h"
#include "ui/wrapper_cv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// The write action must ask exactly this confirmation, once; the tests compare the recorded
// questions with a one-entry list.
const QString Question = QStringLiteral("This will modify settings on ALL zones on this CV.  Are you sure?");
// Each zone request path starts with this prefix, followed by the zone id as UTF-8 and, for
// writes, "/apRebootTimeout".
const QByteArray ZonesPath = "/cgw/api/public/v7_0/orvzones/";

// The zone ids in the order of the zone popup's rows.
QStringList zoneIds(const Pellix& w)
{
    // Reads each row's item data rather than its text, so the tests can aim a fault at the zone in
    // a given row.
    QStringList ids;
    for (int i = 0; i < w.popZone->count(); ++i)
        ids << w.popZone->itemData(i).toString();
    return ids;
}

} // namespace

// Each private slot is one Qt Test case, run between init and cleanup; the _data slots supply rows
// to their namesakes.
class TestZoneTimeoutActions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writeReportsEachZone();
    void declinedWriteSendsNothing();
    void invalidTimeoutSendsNothing();
    void writeSkipsRowsWithoutZoneAndEncodesTheId();
    void zoneIdThatIsNoPathSegmentIsNotRequested_data();
    void zoneIdThatIsNoPathSegmentIsNotRequested();
    void loadJudgesEachReply();
    void sessionEndingStopsTheZoneActions_data();
    void sessionEndingStopsTheZoneActions();

private:
    // Valid only between init and cleanup, because cleanup resets m_f.
    Pellix& w() { return m_f->window(); }
    ControllerSim& sim() { return m_f->sim(); }
    // The log text that the action under test added.
    QString logSinceStart() const { return m_f->log().mid(m_logStart); }
    // Later checks slice the log and message lists from these marks, so output from connecting or
    // earlier setup is ignored. The button is enabled first because QAbstractButton::click does
    // nothing on a disabled button. The assertions after the click depend on the action having
    // finished before click returns.
    void startAction(QPushButton* button)
    {
        m_logStart = m_f->log().size();
        m_messagesBefore = m_f->dialogs().messages.size();
        sim().clearRequests();
        button->setEnabled(true);
        button->click();
    }

    std::unique_ptr<SimFixture> m_f;
    qsizetype m_logStart = 0;
    qsizetype m_messagesBefore = 0;
};

void TestZoneTimeoutActions::init()
{
    // Each test and data row gets its own simulator and dialogs, so queued faults and answers
    // cannot carry over.
    m_f = std::make_unique<SimFixture>();
    QVERIFY(m_f->connect());
    // writeReportsEachZone and loadJudgesEachReply index rows 0 to 2 and depend on this count.
    QCOMPARE(w().popZone->count(), 3);
    // A stalled request gives up quickly.
    w().CV->setTimeoutMs(300);
    w().tabMain->setCurrentIndex(3);
}

void TestZoneTimeoutActions::cleanup()
{
    m_f.reset();
}

// Three zones: the first takes the write, the second answers with an error, the third never answers.
void TestZoneTimeoutActions::writeReportsEachZone()
{
    const QStringList ids = zoneIds(w());
    const QString errorBody = QStringLiteral(R"({"message":"zone is locked","errorCode":211})");
    // The trailing $ anchors the pattern, so only the PATCH for row 1 gets the 422 reply.
    sim().addFault(SimFault::reply("PATCH", ids[1] + "/apRebootTimeout$", 422, errorBody.toUtf8()));
    sim().addFault(SimFault::stall("PATCH", ids[2] + "/apRebootTimeout$"));
    // Both values lie in the accepted range of 0 to 86400, so 0 is a valid lower bound.
    w().txtTimeoutGW->setText(QStringLiteral("60"));
    w().txtTimeoutCV->setText(QStringLiteral("0"));
    // The single confirmation uses this answer.
    m_f->dialogs().yesNoAnswers.enqueue(true);
    QSignalSpy progress(w().progBar, &QProgressBar::valueChanged);

    startAction(w().btnTimeoutsGO);

    const QString body = QStringLiteral(R"({"gatewayLossTimeoutInSec": 60, "serverLossTimeoutInSec": 0})");
    QCOMPARE(m_f->dialogs().questions, QStringList{Question});
    // A zone that fails is reported with the reply body or the timeout reason, and the run still
    // goes on to the next zone and to "All done!".
    QCOMPARE(logSinceStart(), "Sending: " + body + "...OK!\n\n" +                           //
                                  "Sending: " + body + " -  ERROR\n" + errorBody + "\n\n" + //
                                  "Sending: " + body + " -  ERROR\nno reply within 300 ms\n\n" +
                                  "All done!\n--\n");

    const QList<SimRequest> requests = sim().requests();
    QCOMPARE(requests.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(requests[i].method, QByteArray("PATCH"));
        QCOMPARE(requests[i].path, ZonesPath + ids[i].toUtf8() + "/apRebootTimeout");
        QCOMPARE(requests[i].body, body.toUtf8());
        QCOMPARE(requests[i].header("Content-Type"), QByteArray("application/json;charset=UTF-8"));
        QCOMPARE(requests[i].header("Cookie"), AppVars::CVCookie.toUtf8());
    }
    QCOMPARE(sim().zone(ids[0])->gatewayLossTimeoutInSec, 60);
    QCOMPARE(sim().zone(ids[0])->serverLossTimeoutInSec, 0);
    // Row 1 still holds 1800, so the 422 reply left that zone unchanged.
    QCOMPARE(sim().zone(ids[1])->gatewayLossTimeoutInSec, 1800);

    QCOMPARE(w().progBar->maximum(), 3);
    // takeLast takes emissions from the end, so the last three values are 3, 2 and 1 in reverse
    // order: the bar moves once per zone, failed zones included.
    QCOMPARE(progress.takeLast().at(0).toInt(), 3);
    QCOMPARE(progress.takeLast().at(0).toInt(), 2);
    QCOMPARE(progress.takeLast().at(0).toInt(), 1);
    QVERIFY(!w().progBar->isVisible());
    QVERIFY(w().btnTimeoutsGO->isEnabled());
}

void TestZoneTimeoutActions::declinedWriteSendsNothing()
{
    m_f->dialogs().yesNoAnswers.enqueue(false);
    // A declined write must leave this preset value alone.
    w().progBar->setValue(7);

    startAction(w().btnTimeoutsGO);

    QCOMPARE(m_f->dialogs().questions, QStringList{Question});
    QCOMPARE(sim().requestCount(), 0);
    QCOMPARE(logSinceStart(), QString());
    QCOMPARE(w().progBar->value(), 7);
    QVERIFY(!w().progBar->isVisible());
    QVERIFY(w().btnTimeoutsGO->isEnabled());
}

void TestZoneTimeoutActions::invalidTimeoutSendsNothing()
{
    const QString message =
        QStringLiteral("The AP reboot time-outs must be whole numbers from 0 to 86400 seconds.");
    // 86401 is one above the limit of 86400, so validation rejects it before the confirmation is
    // asked.
    w().txtTimeoutCV->setText(QStringLiteral("86401"));
    m_f->dialogs().yesNoAnswers.enqueue(true);

    startAction(w().btnTimeoutsGO);

    // The message appears in a dialog and also in the log, and no question is recorded.
    QCOMPARE(m_f->dialogs().messages.mid(m_messagesBefore), QStringList{message});
    QCOMPARE(logSinceStart(), message + "\n");
    QVERIFY(m_f->dialogs().questions.isEmpty());
    QCOMPARE(sim().requestCount(), 0);
    QVERIFY(w().btnTimeoutsGO->isEnabled());
}

// A row without an id gets an empty line and no request; an id that would change the path is
// sent as one encoded segment.
void TestZoneTimeoutActions::writeSkipsRowsWithoutZoneAndEncodesTheId()
{
    // The slash, dot-dot, ?, = and # would each change the request path if sent as they stand.
    const QString strangeId = QStringLiteral("z/../1?x=#");
    SimZone strange;
    strange.id = strangeId;
    strange.name = QStringLiteral("Strange");
    sim().addZone(strange);
    // Replaces the three zones with one row that has an empty id and one row that has the odd id.
    w().popZone->clear();
    w().popZone->addItem(QStringLiteral("No id"), QString());
    w().popZone->addItem(strange.name, strangeId);
    m_f->dialogs().yesNoAnswers.enqueue(true);
    QSignalSpy progress(w().progBar, &QProgressBar::valueChanged);

    startAction(w().btnTimeoutsGO);

    const QString body =
        QStringLiteral(R"({"gatewayLossTimeoutInSec": 1800, "serverLossTimeoutInSec": 7200})");
    // The leading "\n" is the empty line for the row without an id. The time-out fields are
    // untouched here, so the body carries 1800 and 7200.
    QCOMPARE(logSinceStart(), "\nSending: " + body + "...OK!\n\nAll done!\n--\n");
    QCOMPARE(sim().requestCount(), 1);
    // Percent-encoding turns "/" into %2F, "?" into %3F, "=" into %3D and "#" into %23, while the
    // dots stay, so the id fits in one path segment.
    QCOMPARE(sim().requests().first().path, ZonesPath + "z%2F..%2F1%3Fx%3D%23/apRebootTimeout");
    // The row that was skipped still moved the bar: it rose to 1 and then to 2.
    QCOMPARE(progress.takeLast().at(0).toInt(), 2);
    QCOMPARE(progress.takeLast().at(0).toInt(), 1);
}

void TestZoneTimeoutActions::zoneIdThatIsNoPathSegmentIsNotRequested_data()
{
    QTest::addColumn<bool>("write"); // else the zone loading
    QTest::newRow("write") << true;
    QTest::newRow("load") << false;
}

// Ids from the zone list that would address another resource (or, for text that is not Unicode,
// another zone) are each their zone's error; nothing goes out for them and the other zones are done.
void TestZoneTimeoutActions::zoneIdThatIsNoPathSegmentIsNotRequested()
{
    QFETCH(bool, write);
    const QStringList ids = zoneIds(w());
    // Names keep the popup in this order; a lone surrogate can only come as a JSON escape.
    const QByteArray list = R"({"totalCount":5,"hasMore":false,"list":[{"id":")" + ids[0].toUtf8() +
                            R"(","name":"A"},{"id":"..","name":"B"},{"id":".","name":"C"},)"
                            R"({"id":"\ud800","name":"D"},{"id":")" +
                            ids[1].toUtf8() + R"(","name":"E"}]})";
    // The escaped ? matches only the zone list query, not the GET for a single zone.
    sim().addFault(SimFault::reply("GET", "/orvzones\\?", 200, list));
    w().btnConnect->click(); // log off, then in again for the new list
    QVERIFY(m_f->connect());
    QCOMPARE(w().popZone->count(), 5);
    m_f->dialogs().yesNoAnswers.enqueue(true);

    startAction(write ? w().btnTimeoutsGO : w().btnTimeoutsLoad);

    const QString sending =
        write
            ? QStringLiteral(R"(Sending: {"gatewayLossTimeoutInSec": 1800, "serverLossTimeoutInSec": 7200})")
            : QStringLiteral("Sending: ");
    const QString ok = sending + "...OK!\n\n";
    // A refused zone logs its reason in the same place where a reply body would otherwise appear.
    const auto refused = [&](const QString& reason) {
        return sending + " -  ERROR\nnot requested: " + reason + "\n\n";
    };
    // Loading logs a header first, and its Sending lines have an empty body.
    QCOMPARE(logSinceStart(), (write ? QString() : QStringLiteral("Loading Zone data ...\n")) + ok +
                                  refused(R"(the id ".." would name another resource in the request path)") +
                                  refused(R"(the id "." would name another resource in the request path)") +
                                  refused("the id is not valid Unicode text") + ok + "All done!\n--\n");
    const QList<SimRequest> requests = sim().requests();
    // Only the two valid ids produce requests.
    QCOMPARE(requests.size(), 2);
    const QByteArray tail = write ? "/apRebootTimeout" : "";
    QCOMPARE(requests[0].path, ZonesPath + ids[0].toUtf8() + tail);
    QCOMPARE(requests[1].path, ZonesPath + ids[1].toUtf8() + tail);
    QCOMPARE(m_f->dialogs().messages.size(), m_messagesBefore);
    // Refused zones still count, so the bar reaches all 5 rows.
    QCOMPARE(w().progBar->value(), 5);
}

// Every zone is requested; only a 2xx reply holding a JSON object counts, and a reply that is not
// JSON is that zone's error, not the end of the run.
void TestZoneTimeoutActions::loadJudgesEachReply()
{
    const QStringList ids = zoneIds(w());
    // This 200 reply has an HTML body, which produces the "reply is not JSON" error for row 0.
    sim().addFault(SimFault::reply("GET", "/orvzones/" + ids[0] + "$", 200, "<html>portal</html>"));
    sim().addFault(SimFault::reply("GET", "/orvzones/" + ids[1] + "$", 404, R"({"message":"gone"})"));
    // A body left on the channel by an earlier request must not go out with the reads.
    w().CV->setPostContent("{\"stale\": true}", "application/json;charset=UTF-8");

    startAction(w().btnTimeoutsLoad);

    const QString log = logSinceStart();
    // Only the start and the end are pinned; the text after "reply is not JSON" is left unchecked.
    QVERIFY2(log.startsWith("Loading Zone data ...\nSending:  -  ERROR\nreply is not JSON"), qPrintable(log));
    QVERIFY2(log.endsWith(QStringLiteral("\n\nSending:  -  ERROR\n{\"message\":\"gone\"}\n\n"
                                         "Sending: ...OK!\n\nAll done!\n--\n")),
             qPrintable(log));
    const QList<SimRequest> requests = sim().requests();
    QCOMPARE(requests.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(requests[i].method, QByteArray("GET"));
        QCOMPARE(requests[i].path, ZonesPath + ids[i].toUtf8());
        // No request carries the stale body that was set above.
        QVERIFY(requests[i].body.isEmpty());
        QCOMPARE(requests[i].header("Cookie"), AppVars::CVCookie.toUtf8());
    }
    QCOMPARE(m_f->dialogs().messages.size(), m_messagesBefore); // no box per zone
    QCOMPARE(w().progBar->maximum(), 3);
    QCOMPARE(w().progBar->value(), 3);
    QVERIFY(!w().progBar->isVisible());
    QVERIFY(w().btnTimeoutsLoad->isEnabled());
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestZoneTimeoutActions)
#include "test_zonetimeoutactions.moc"

void TestZoneTimeoutActions::sessionEndingStopsTheZoneActions_data()
{
    QTest::addColumn<bool>("write"); // else the zone loading
    QTest::addColumn<bool>("byLogOff");
    QTest::newRow("write, expired") << true << false;
    QTest::newRow("write, log-off") << true << true;
    QTest::newRow("load, expired") << false << false;
    QTest::newRow("load, log-off") << false << true;
}

void TestZoneTimeoutActions::sessionEndingStopsTheZoneActions()
{
    QFETCH(bool, write);
    QFETCH(bool, byLogOff);
    const QByteArray method = write ? "PATCH" : "GET";
    if (byLogOff) {
        // Each zone request is held for 300 ms, so the log-off at 100 ms lands while the first
        // request is still pending. Only that one request goes out, which leaves 2 of the 3 zones
        // unsent.
        sim().addFault(SimFault::delay(method, "/orvzones/", 300));
        QTimer::singleShot(100, [this] { w().btnConnect->click(); });
    } else {
        // The session ends after one request, so the second request is answered as an ended
        // session: 2 requests go out and 1 zone is left.
        sim().endSessionsAfter(1);
    }
    m_f->dialogs().yesNoAnswers.enqueue(true);

    startAction(write ? w().btnTimeoutsGO : w().btnTimeoutsLoad);

    // Nothing follows the end of the session (the log-off's own DELETE aside).
    QCOMPARE(sim().requestsMatching(method, "/orvzones/").size(), byLogOff ? 1 : 2);
    const QString stopped =
        QStringLiteral("Error! The session ended during the %1; %2 of 3 zones were not %3.")
            .arg(write ? "reboot time-out update" : "zone loading")
            .arg(byLogOff ? 2 : 1)
            .arg(write ? "sent" : "requested");
    QCOMPARE(m_f->dialogs().messages.mid(m_messagesBefore), QStringList{stopped});
    QVERIFY(logSinceStart().endsWith(stopped + "\n"));
    // The bar is hidden again even though the run stopped early.
    QVERIFY(!w().progBar->isVisible());
}
