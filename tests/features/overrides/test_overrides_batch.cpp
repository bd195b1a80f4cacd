/*
 * Drives the override-removal batch of the main window end to end against the simulator. A fixture
 * connects, imports a list of the simulator's APs and clears the recorded requests. Each test then
 * picks keys through the global AppVars::arrorideURL and settings through the radio buttons,
 * presses GO! and checks three things: the log slice, the AP list's cells and the requests the
 * simulator recorded. Column 1 of the AP list collects the steps that succeeded and column 2 those
 * that failed, each entry ending in ", ". Faults on the simulator (a fixed reply, a stall, a
 * delay, ending sessions) steer single requests, and timers fire during a run to change the window
 * or log off while the batch waits.
 */
#include "app/appvars.h"
#include "simfixture.h"
#include "ui/listbox.h"
#include "ui/wrapper_cv.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestOverridesBatch : public QObject
{
    Q_OBJECT
private slots:
    void oneApWithEveryOutcome();
    void nothingChosenSendsNothing();
    void timeOutIsAnError();
    void errorPageInTheErrorCell_data();
    void errorPageInTheErrorCell();
    void listChangesDuringRunLeaveItUnaffected();
    void sessionEndingStopsTheBatch_data();
    void sessionEndingStopsTheBatch();
};

namespace {
// Removed from each recorded path by sent(), so expectations read as "DELETE <mac>/login".
const QString ApiBase = QStringLiteral("/cgw/api/public/v7_0/aps/");

// A connected window whose AP list holds the first n APs of the simulator.
class BatchFixture : public SimFixture
{
public:
    // Order matters: the import needs the session, and the requests are cleared last so sent()
    // sees only what a batch sends. Any failure aborts the whole run through qFatal.
    explicit BatchFixture(int aps)
    {
        if (!m_dir.isValid() || !connect())
            qFatal("no session with the simulator");
        // mid keeps fewer than n when the simulator has fewer APs.
        for (const SimAp& ap : sim().aps().mid(0, aps))
            m_macs << ap.mac;
        importList(m_macs, QStringLiteral("aps.csv"));
        sim().clearRequests();
    }

    const QStringList& macs() const { return m_macs; }

    // Writes a header and one quoted line per MAC with the name "x", all ending in CR LF; {A, B}
    // gives "MAC","Name", then "A","x" and "B","x". The returned path is what the open-file dialog
    // is told to answer.
    QString writeList(const QStringList& macs, const QString& name)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(("\"MAC\",\"Name\"\r\n\"" + macs.join("\",\"x\"\r\n\"") + "\",\"x\"\r\n").toUtf8());
        return path;
    }

    void importList(const QStringList& macs, const QString& name)
    {
        // The answer must be queued before the click, as the import asks the dialog while handling
        // the click.
        dialogs().openFileAnswers.enqueue(writeList(macs, name));
        window().btnorideCSVImport->click();
    }

    // Presses GO! and returns what it logged.
    QString runBatch()
    {
        // Only text logged from here on is returned. Tests compare it whole, so the click returns
        // after the batch has finished, and timers set before it fire while the batch waits.
        const int mark = log().size();
        window().btnorideGO->click();
        return log().mid(mark);
    }

    // Column 0 holds the MAC, 1 the steps that succeeded, 2 the failed steps with their reason.
    QString cell(int row, int column) { return window().listorideAP->cell(row, column); }

    // The requests the batch sent, as "METHOD path-below-aps body".
    QStringList sent()
    {
        // A PATCH to ApiBase + mac with a body gives "PATCH <mac> {...}"; a request without a body
        // gets no trailing blank.
        QStringList lines;
        for (const SimRequest& r : sim().requests()) {
            QString path = QString::fromUtf8(r.path);
            path.remove(ApiBase);
            lines << QString::fromUtf8(r.method) + ' ' + path + (r.body.isEmpty() ? "" : ' ' + r.body);
        }
        return lines;
    }

private:
    QTemporaryDir m_dir;
    QStringList m_macs;
};
} // namespace

// One AP with two keys, 2G off and forced dynamic IP. The key removals come first, joined by " ..
// ", then one PATCH per setting, each ending its log line. syslog's refusal goes into the log and
// into column 2 with the reply body; the other steps land in column 1 in the order they ran.
void TestOverridesBatch::oneApWithEveryOutcome()
{
    BatchFixture f(1);
    Pellix& w = f.window();
    const QString mac = f.macs().first();
    const QByteArray refusal = R"({"message":"No such override","errorCode":404})";
    AppVars::arrorideURL = QStringList{QStringLiteral("login"), QStringLiteral("syslog")};
    w.radoride2G(0)->setChecked(true);     // Off
    w.radorideIPAddr(0)->setChecked(true); // Force Dynamic
    // times(2) lets the refusal hit both this run and the second one below.
    f.sim().addFault(SimFault::reply("DELETE", "/syslog$", 404, refusal).times(2));

    const QString expectedLog = "Sending: login (OK!) .. Sending: syslog (ERROR: " + refusal +
                                ") .. Sending: {\"wlanService24Enabled\": false}...OK!\n"
                                "Sending: {\"ipType\": \"Dynamic\"}...OK!\n"
                                "\nAll done!\n--\n";
    QCOMPARE(f.runBatch(), expectedLog);
    QCOMPARE(f.cell(0, 1), QStringLiteral("login, 2G, IP, "));
    QCOMPARE(f.cell(0, 2), "syslog (" + refusal + "), ");
    QCOMPARE(f.sent(), (QStringList{"DELETE " + mac + "/login", "DELETE " + mac + "/syslog",
                                    "PATCH " + mac + " {\"wlanService24Enabled\": false}",
                                    "PATCH " + mac + "/network {\"ipType\": \"Dynamic\"}"}));
    // Every request carries the session cookie kept in AppVars::CVCookie.
    for (const SimRequest& r : f.sim().requests())
        QCOMPARE(r.header("Cookie"), AppVars::CVCookie.toUtf8());
    QVERIFY(!f.sim().ap(mac)->wlanService24Enabled);
    QCOMPARE(f.sim().ap(mac)->ipType, QStringLiteral("Dynamic"));
    QVERIFY(w.btnorideGO->isEnabled());
    QVERIFY(w.progBar->isHidden());
    // The bar stops at the number of APs, one here, and is hidden once the run ends.
    QCOMPARE(w.progBar->value(), 1);

    // A second run appends behind the first one's entries.
    QCOMPARE(f.runBatch(), expectedLog);
    QCOMPARE(f.cell(0, 1), QStringLiteral("login, 2G, IP, login, 2G, IP, "));
    QCOMPARE(f.cell(0, 2), "syslog (" + refusal + "), syslog (" + refusal + "), ");
}

void TestOverridesBatch::nothingChosenSendsNothing()
{
    BatchFixture f(2);
    // Unchecking every option clears AppVars::arrorideURL, as checked below, so the option list
    // drives the global key list; the radio buttons are left as the window sets them, which sends
    // no setting.
    for (int row = 0; row < f.window().listorideOptions->rowCount(); ++row)
        f.window().listorideOptions->item(row, 1)->setCheckState(Qt::Unchecked);
    QVERIFY(AppVars::arrorideURL.isEmpty());

    // Each AP still closes with one line end, so two APs with no steps log "\n\n" before "All
    // done!".
    QCOMPARE(f.runBatch(), QStringLiteral("\n\nAll done!\n--\n"));
    QCOMPARE(f.sim().requestCount(), 0);
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(f.cell(row, 1), QString());
        QCOMPARE(f.cell(row, 2), QString());
    }
    QVERIFY(f.window().btnorideGO->isEnabled());
}

void TestOverridesBatch::timeOutIsAnError()
{
    BatchFixture f(1);
    Pellix& w = f.window();
    // The time-out is set to 300 ms, and that number appears in the reason; the 5G setting still
    // runs after the key fails.
    w.CV->setTimeoutMs(300);
    AppVars::arrorideURL = QStringList{QStringLiteral("login")};
    w.radoride5G(1)->setChecked(true); // On
    f.sim().addFault(SimFault::stall("DELETE", "/login$"));

    QCOMPARE(f.runBatch(), QStringLiteral("Sending: login (ERROR: no reply within 300 ms) .. "
                                          "Sending: {\"wlanService50Enabled\": true}...OK!\n"
                                          "\nAll done!\n--\n"));
    QCOMPARE(f.cell(0, 1), QStringLiteral("5G, "));
    QCOMPARE(f.cell(0, 2), QStringLiteral("login (no reply within 300 ms), "));

    // The login stall does not hold for this second run, where login succeeds. This stall matches
    // only the PATCH on the AP itself, not on /network, and its failure logs " - 5G ERROR" with
    // the reason on its own line.
    f.sim().addFault(SimFault::stall("PATCH", "/aps/[^/]+$"));
    QCOMPARE(f.runBatch(), QStringLiteral("Sending: login (OK!) .. "
                                          "Sending: {\"wlanService50Enabled\": true} - 5G ERROR\n"
                                          "no reply within 300 ms\n"
                                          "\nAll done!\n--\n"));
    // Column 2 keeps the first run's login failure and adds the new 5G one behind it.
    QCOMPARE(f.cell(0, 2), QStringLiteral("login (no reply within 300 ms), 5G (no reply within 300 ms), "));
    QVERIFY(w.btnorideGO->isEnabled());
    QVERIFY(w.progBar->isHidden());
}

void TestOverridesBatch::errorPageInTheErrorCell_data()
{
    QTest::addColumn<QByteArray>("contentType"); // empty: the simulator's JSON type
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason"); // as the "Error" cell shows it

    const QByteArray page = "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n"
                            "<body><h1>502 Bad Gateway</h1><hr>proxy</body></html>\n";
    // An HTML page puts its heading text "502 Bad Gateway" in the cell whether the reply is typed
    // text/html or JSON, while a JSON body goes in as it came, line break included.
    QTest::newRow("page typed text/html") << QByteArray("text/html") << page << "502 Bad Gateway";
    QTest::newRow("page under the JSON type") << QByteArray() << page << "502 Bad Gateway";
    const QByteArray json = R"({"message": "upstream <b>down</b>",)"
                            "\n"
                            R"( "errorCode": 502})";
    QTest::newRow("JSON as it came") << QByteArray() << json << QString::fromUtf8(json);
}

// Both kinds of step, a key's removal and a setting, read a page the same way in the cell, and
// log it whole.
void TestOverridesBatch::errorPageInTheErrorCell()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    BatchFixture f(2);
    AppVars::arrorideURL = QStringList{QStringLiteral("login")};
    f.window().radorideIPAddr(0)->setChecked(true); // Force Dynamic
    // An empty method with "/aps/" matches every request of the batch, and always() keeps the
    // fault for all of them; a Content-Type header is added only when the row gives one.
    SimFault fault = SimFault::reply("", "/aps/", 502, body).always();
    if (!contentType.isEmpty())
        fault.headers.append({"Content-Type", contentType});
    f.sim().addFault(fault);

    const QString whole = QString::fromUtf8(body);
    // The log holds the body whole for both steps, unlike the cell; both APs log the same, and
    // column 1 stays empty as nothing succeeded.
    const QString apLog = "Sending: login (ERROR: " + whole +
                          ") .. Sending: {\"ipType\": \"Dynamic\"} - IP ERROR\n" + whole + "\n\n";
    QCOMPARE(f.runBatch(), apLog + apLog + "All done!\n--\n");
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(f.cell(row, 1), QString());
        QCOMPARE(f.cell(row, 2), "login (" + reason + "), IP (" + reason + "), ");
    }
}

// Three APs with one key. While the first removal waits, the timer tries to import another list,
// delete every row, uncheck the key, turn 2G on and reverse the rows. The run must go on with the
// list and choices it started with, and put each entry on the row whose MAC it belongs to.
void TestOverridesBatch::listChangesDuringRunLeaveItUnaffected()
{
    BatchFixture f(3);
    Pellix& w = f.window();
    ListBox* list = w.listorideAP;
    const QStringList macs = f.macs();
    AppVars::arrorideURL = QStringList{QStringLiteral("login")};
    // The first request waits; the second AP's removal fails, so a misplaced entry would show.
    f.sim().addFault(SimFault::delay("DELETE", "/login$", 400));
    f.sim().addFault(SimFault::reply("DELETE", macs.at(1) + "/login$", 400, "refused"));

    const QString otherList = f.writeList({QStringLiteral("0A:00:00:00:00:01")}, QStringLiteral("other.csv"));
    // Fires at 100 ms, inside the 400 ms wait on the first request.
    QTimer::singleShot(100, &w, [&] {
        f.dialogs().openFileAnswers.enqueue(otherList);
        w.btnorideCSVImport->click();
        list->selectAll();
        QTest::keyClick(list, Qt::Key_Delete);
        w.listorideOptions->item(0, 1)->setCheckState(Qt::Unchecked); // takes "login" out
        w.radoride2G(1)->setChecked(true);
        // Reverse the rows, as a click on the heading would.
        list->setSortedColumn(0);
        list->setColumnSortDirection(0, -1);
        list->sort();
    });
    const QString logged = f.runBatch();
    QVERIFY(logged.endsWith(QStringLiteral("All done!\n--\n")));
    QVERIFY(logged.contains(QStringLiteral("List Array: ")));

    // Only the three login removals go out, in the first order: the unchecked key still runs, and
    // the 2G choice made mid-run sends nothing.
    QCOMPARE(f.sent(), (QStringList{"DELETE " + macs.at(0) + "/login", "DELETE " + macs.at(1) + "/login",
                                    "DELETE " + macs.at(2) + "/login"}));
    // The import and the deletion had no effect: same rows, file name and count.
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(w.lblorideCSVName->text(), QStringLiteral("aps.csv"));
    QCOMPARE(w.lblorideAPListCnt->text(), QStringLiteral("3 APs"));
    for (int row = 0; row < 3; ++row) {
        // Rows are found by MAC, since the sort reversed them; only the second AP's row holds the
        // refusal.
        const bool failing = list->cell(row, 0) == macs.at(1);
        QCOMPARE(list->cell(row, 1), failing ? QString() : QStringLiteral("login, "));
        QCOMPARE(list->cell(row, 2), failing ? QStringLiteral("login (refused), ") : QString());
    }

    // Once the run has ended the list takes imports again.
    f.importList({QStringLiteral("0A:00:00:00:00:01")}, QStringLiteral("after.csv"));
    QCOMPARE(list->rowCount(), 1);
}

QTEST_MAIN(TestOverridesBatch)
#include "test_overrides_batch.moc"

void TestOverridesBatch::sessionEndingStopsTheBatch_data()
{
    QTest::addColumn<bool>("byLogOff"); // else the controller ends the session
    QTest::newRow("expired on the controller") << false;
    QTest::newRow("log-off during a wait") << true;
}

void TestOverridesBatch::sessionEndingStopsTheBatch()
{
    // Three APs with two keys each. On log-off, Connect is clicked during the 300 ms wait on the
    // second AP's login removal; otherwise the controller ends the session after three requests.
    QFETCH(bool, byLogOff);
    BatchFixture f(3);
    Pellix& w = f.window();
    AppVars::arrorideURL = QStringList{QStringLiteral("login"), QStringLiteral("syslog")};
    const QString secondAp = f.macs().at(1);
    if (byLogOff) {
        f.sim().addFault(SimFault::delay("DELETE", secondAp + "/login$", 300));
        QTimer::singleShot(100, [&w] { w.btnConnect->click(); });
    } else {
        f.sim().endSessionsAfter(3); // the first AP's two keys and the second AP's first
    }

    f.runBatch();

    // Nothing follows the end of the session: no request after the first 401 or the log-off.
    const QStringList sent = f.sent();
    // After the expiry the fourth removal still goes out and is refused, so four keys are sent,
    // ending with the second AP's syslog. A log-off stops after the second AP's login, so three
    // keys are sent.
    const QString lastKey = "DELETE " + secondAp + "/" + (byLogOff ? "login" : "syslog");
    // Only DELETEs whose path starts with a MAC are counted, so no other request in the list
    // counts as a key.
    const QStringList keysSent = sent.filter(QRegularExpression("^DELETE [0-9A-F]{2}:"));
    QCOMPARE(keysSent.last(), lastKey);
    QCOMPARE(keysSent.size(), byLogOff ? 3 : 4);
    // The third AP gets no request at all, and the message counts it alone as not sent, the second
    // AP being counted as sent.
    QVERIFY(sent.filter(f.macs().at(2)).isEmpty());
    const QString stopped =
        QStringLiteral("Error! The session ended during the override removal; 1 of 3 APs were not sent.");
    QCOMPARE(f.dialogs().messages.last(), stopped);
    QVERIFY(f.log().endsWith(stopped + QLatin1Char('\n')));
    QCOMPARE(f.cell(2, 1), QString());
    QCOMPARE(f.cell(2, 2), QString());
    // GO! is enabled again after an expiry but not after a log-off; the progress bar is hidden
    // either way.
    QCOMPARE(w.btnorideGO->isEnabled(), !byLogOff);
    QVERIFY(w.progBar->isHidden());
}
