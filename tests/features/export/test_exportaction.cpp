/*
 * End-to-end tests of the Export CSV button, driving the real window against the controller
 * simulator through SimFixture. ExportBench connects a session, fills the selected zone with the
 * golden APs and gives each test a temporary folder; press queues the save dialog's answer, clears
 * the earlier log, messages and request record, then clicks the button. Each test then checks the
 * file's bytes, the messages the fixture's dialogs collected, the window's log and the requests
 * the simulator recorded. Faults added before the press make the list or one AP's summary fail,
 * stall, arrive late or end the session.
 */
#include "app/appvars.h"
#include "goldenaps.h"
#include "hostileids.h"
#include "simfixture.h"
#include "ui/wrapper_cv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

// The selected zone of a connected window holds exactly the golden APs, in their order.
void putGoldenAps(ControllerSim& sim, const QString& zoneId)
{
    // value(0) yields a default group with an empty id when the zone has no groups; the APs are
    // then added under that empty id.
    const QString groupId = sim.apGroups(zoneId).value(0).id;
    // APs already in the zone are removed first, so the export sees exactly three APs in the order
    // of goldenRows.
    sim.editModel([&](SimModel& model) {
        model.aps.erase(std::remove_if(model.aps.begin(), model.aps.end(),
                                       [&](const SimAp& ap) { return ap.zoneId == zoneId; }),
                        model.aps.end());
        for (const ApInventoryRow& row : goldenRows()) {
            SimAp ap;
            ap.mac = row.mac;
            ap.zoneId = zoneId;
            ap.apGroupId = groupId;
            ap.name = row.name;
            ap.description = row.description;
            ap.location = row.location;
            ap.latitude = row.latitude;
            ap.longitude = row.longitude;
            ap.wifi24Channel = row.wifi24Channel.toInt(); // the controller sends channels as numbers
            ap.wifi50Channel = row.wifi50Channel.toInt();
            ap.serial = row.serial;
            ap.connectionState = row.connectionState;
            ap.model = row.model;
            ap.ipType = row.ipType;
            ap.ip = row.ip;
            model.aps.append(ap);
        }
    });
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY returns only from this helper, not from the calling test, so a failed open lets the
    // test go on to its own checks.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList summaryPaths(const ControllerSim& sim)
{
    QStringList paths;
    for (const SimRequest& request : sim.requests()) {
        // Matches only per-AP summary requests and leaves out the list request, so a test can see
        // which APs were asked for.
        if (request.path.endsWith("/operational/summary"))
            paths.append(QString::fromUtf8(request.path));
    }
    return paths;
}

// A connected window whose selected zone holds the golden APs, and a folder for the file.
class ExportBench
{
public:
    ExportBench()
    {
        // qFatal ends the whole run, since a constructor cannot use QVERIFY to fail a single test.
        if (!f.connect())
            qFatal("no session with the simulator");
        // The zone the window has selected after connecting is the one the export reads, so the
        // APs go there.
        zoneId = AppVars::CVZoneSel;
        putGoldenAps(f.sim(), zoneId);
        path = dir.filePath(QStringLiteral("inventory.csv"));
    }

    // Answers the save dialog with path and presses the button; the log, messages and request
    // record then hold this run only.
    void press(const QString& answer)
    {
        // An empty answer stands for a cancelled dialog, as cancelledDialogSendsNothing uses.
        f.dialogs().saveFileAnswers.enqueue(answer);
        f.dialogs().messages.clear();
        f.dialogs().saveRequests.clear();
        f.window().flushLog();
        f.window().txtDebug->clear();
        f.sim().clearRequests();
        f.window().btnCSVExport->click();
    }
    void press() { press(path); }
    // Empty lines are dropped, so a count of lines counts only lines with text.
    QStringList logLines() const { return f.log().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    SimFixture f;
    QTemporaryDir dir;
    QString zoneId;
    QString path;
};

} // namespace

// The Export CSV action against the controller simulator.
class TestExportAction : public QObject
{
    Q_OBJECT
private slots:
    void writesInventoryFile();
    void cancelledDialogSendsNothing();
    void notConnected();
    void listReplyStops_data();
    void listReplyStops();
    void failingApLeavesEarlierFile_data();
    void failingApLeavesEarlierFile();
    void errorPageReadsAsText_data();
    void errorPageReadsAsText();
    void unwritableFileStopsBeforeReadingAps();
    void partialListSaysSo();
    void emptyListWritesHeader();
    void macStaysOnePathSegment();
    void macThatIsNoPathSegmentStopsTheExport_data();
    void macThatIsNoPathSegmentStopsTheExport();
    void buttonDisabledWhileListIsRead();
    void sessionEndingStopsTheExport_data();
    void sessionEndingStopsTheExport();
};

void TestExportAction::writesInventoryFile()
{
    ExportBench b;
    // An earlier file at the chosen path must be replaced outright, with none of its bytes left
    // after the new content.
    writeFile(b.path, "an earlier, longer file that the export replaces entirely\r\n");
    b.press();

    QCOMPARE(fileBytes(b.path), goldenFileBytes());
    QCOMPARE(b.f.dialogs().messages, QStringList());
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The dialog is asked once, with its filter text and a default name on the desktop built from
    // the simulator's address and the zone's name.
    QCOMPARE(b.f.dialogs().saveRequests,
             QStringList(QStringLiteral("Text Output|") +
                         QDir(desktop).filePath(QStringLiteral("Pellix-127.0.0.1-Staging Zone.csv"))));

    // Each AP line reads "mac - name / description (location)", so the cafe's empty name and
    // description leave " /  " and the roof's line break runs through the log unchanged.
    QCOMPARE(b.f.log(), QStringLiteral("Loading APs from %1\n"
                                       "AA:BB:CC:00:00:01\nAA:BB:CC:00:00:02\nAA:BB:CC:00:00:03\n"
                                       "Retrieved 3 APs... Loading AP Data\n"
                                       "AA:BB:CC:00:00:01 - Lobby / Floor 2, east wing (Main \"Hall\")\n"
                                       "AA:BB:CC:00:00:02 -  /  (Caf\u00e9)\n"
                                       "AA:BB:CC:00:00:03 - Roof  / Line one\nline two ()\n"
                                       "Writing..\nDone!\n")
                            .arg(b.zoneId));

    const QList<SimRequest> requests = b.f.sim().requests();
    // One list request and one summary per AP: 1 + 3.
    QCOMPARE(requests.size(), 4);
    // The zone id is percent-encoded into the query, and listSize asks for up to 10000 APs in one
    // reply.
    QCOMPARE(requests.at(0).path,
             "/cgw/api/public/v7_0/aps?listSize=10000&zoneId=" + QUrl::toPercentEncoding(b.zoneId));
    QCOMPARE(summaryPaths(b.f.sim()), QStringList({
                                          "/cgw/api/public/v7_0/aps/AA:BB:CC:00:00:01/operational/summary",
                                          "/cgw/api/public/v7_0/aps/AA:BB:CC:00:00:02/operational/summary",
                                          "/cgw/api/public/v7_0/aps/AA:BB:CC:00:00:03/operational/summary",
                                      }));

    QVERIFY(b.f.window().btnCSVExport->isEnabled());
    QVERIFY(!b.f.window().progBar->isVisible());
    // The bar counts one step per AP and ends full, then hidden.
    QCOMPARE(b.f.window().progBar->maximum(), 3);
    QCOMPARE(b.f.window().progBar->value(), 3);
    // Only the file itself is left in the folder, no temporary file beside it.
    QCOMPARE(QDir(b.dir.path()).entryList(QDir::Files), QStringList(QStringLiteral("inventory.csv")));
}

void TestExportAction::cancelledDialogSendsNothing()
{
    ExportBench b;
    // An empty answer cancels: the dialog was asked once, but nothing is sent, logged or written.
    b.press(QString());
    QCOMPARE(b.f.dialogs().saveRequests.size(), 1);
    QCOMPARE(b.f.sim().requestCount(), 0);
    QCOMPARE(b.f.log(), QString());
    QCOMPARE(b.f.dialogs().messages, QStringList());
    QVERIFY(b.f.window().btnCSVExport->isEnabled());
    QVERIFY(QDir(b.dir.path()).isEmpty());
}

void TestExportAction::notConnected()
{
    // No connect() here, and the action is called directly instead of through the button.
    SimFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inventory.csv"));
    f.dialogs().saveFileAnswers.enqueue(path);
    f.dialogs().messages.clear();
    f.window().btnCSVExport_Action();

    // Two messages: one from the failed GET itself and one from the export finding nothing to
    // read.
    QCOMPARE(f.dialogs().messages, QStringList({"Error during GET request - Session not initialised",
                                                "Error! (CV returned empty values)"}));
    QCOMPARE(f.sim().requestCount(), 0);
    QVERIFY(!QFile::exists(path));
}

void TestExportAction::listReplyStops_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("stall");
    QTest::addColumn<QString>("message");
    // Both an empty reply and "{}" count as empty values, whereas a reply that is not JSON or
    // lacks totalCount is reported as unreadable with its reason.
    QTest::newRow("empty") << 200 << QByteArray() << false << "Error! (CV returned empty values)";
    QTest::newRow("no members") << 200 << QByteArray("{}") << false << "Error! (CV returned empty values)";
    // The stalled row relies on the 200 ms time-out set in listReplyStops, which the message then
    // names.
    QTest::newRow("time-out") << 0 << QByteArray() << true
                              << "Error! The AP list could not be read: no reply within 200 ms";
    QTest::newRow("no APs") << 200 << QByteArray(R"({"totalCount":0,"hasMore":false,"list":[]})") << false
                            << "Error! This Zone has no APs!";
    QTest::newRow("not JSON") << 200 << QByteArray("<html>maintenance</html>") << false
                              << "Error! The AP list could not be read: the reply is not JSON";
    QTest::newRow("no totalCount")
        << 200 << QByteArray(R"({"list":[]})") << false
        << "Error! The AP list could not be read: member \"totalCount\" is missing";
    QTest::newRow("error status")
        << 404 << QByteArray(R"({"message":"Zone does not exist"})") << false
        << "Error! The AP list could not be read: HTTP 404: {\"message\":\"Zone does "
           "not exist\"}";
}

void TestExportAction::listReplyStops()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, stall);
    QFETCH(QString, message);

    ExportBench b;
    b.f.window().CV->setTimeoutMs(200);
    // A hand-edited earlier file that must come through byte for byte, since the export stops
    // before writing.
    const QByteArray earlier("MAC\r\nkept\r\n");
    writeFile(b.path, earlier);
    // Both patterns match only the list request, whose path carries a query after "/aps".
    b.f.sim().addFault(stall ? SimFault::stall("GET", "/aps\\?")
                             : SimFault::reply("GET", "/aps\\?", status, body));
    b.press();

    QCOMPARE(b.f.dialogs().messages.size(), 1);
    QVERIFY2(b.f.dialogs().messages.at(0).startsWith(message), qPrintable(b.f.dialogs().messages.at(0)));
    QCOMPARE(b.f.sim().requestCount(), 1);
    QCOMPARE(b.logLines().value(0), QStringLiteral("Loading APs from ") + b.zoneId);
    QVERIFY(b.logLines().size() <= 2); // an unexpected reply adds its one line
    QCOMPARE(fileBytes(b.path), earlier);
    QCOMPARE(QDir(b.dir.path()).entryList(QDir::Files), QStringList(QStringLiteral("inventory.csv")));
    QVERIFY(b.f.window().btnCSVExport->isEnabled());
    QVERIFY(!b.f.window().progBar->isVisible());
}

void TestExportAction::failingApLeavesEarlierFile_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("stall");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no serial")
        << 200
        << QByteArray(R"({"description":"d","location":"l","latitude":"","longitude":"","wifi24Channel":1,)"
                      R"("wifi50Channel":36,"connectionState":"Connect","model":"m","ipType":"t","ip":"i"})")
        << false << "member \"serial\" is missing";
    QTest::newRow("empty") << 200 << QByteArray() << false << "the reply is empty";
    QTest::newRow("not JSON") << 200 << QByteArray("{\"description\":") << false
                              << "the reply is not JSON (unterminated object at offset 15)";
    QTest::newRow("error status") << 500 << QByteArray(R"({"message":"busy"})") << false
                                  << "HTTP 500: {\"message\":\"busy\"}";
    QTest::newRow("time-out") << 0 << QByteArray() << true << "no reply within 200 ms";
}

void TestExportAction::failingApLeavesEarlierFile()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, stall);
    QFETCH(QString, reason);

    ExportBench b;
    b.f.window().CV->setTimeoutMs(200);
    // The earlier file differs from what the export would write by one extra line, so any rewrite
    // would show.
    const QByteArray earlier = goldenFileBytes() + "\"an edited line\",\r\n";
    writeFile(b.path, earlier);
    // Only the second AP's summary fails; the first has already been read by then.
    const QString second = QStringLiteral("AA:BB:CC:00:00:02/operational/summary");
    b.f.sim().addFault(stall ? SimFault::stall("GET", second) : SimFault::reply("GET", second, status, body));
    b.press();

    // The cafe's name is empty, which leaves "()" in the message.
    const QString message = QStringLiteral("Error! AP AA:BB:CC:00:00:02 () could not be read: ") + reason +
                            QStringLiteral(". Nothing was written.");
    QCOMPARE(b.f.dialogs().messages, QStringList(message));
    const QStringList lines = b.logLines();
    // The log ends with the first AP's line and then the text of the message, with no line for the
    // failing AP.
    QCOMPARE(lines.mid(lines.size() - 2),
             QStringList({"AA:BB:CC:00:00:01 - Lobby / Floor 2, east wing (Main \"Hall\")", message}));
    QCOMPARE(summaryPaths(b.f.sim()).size(), 2); // the third AP is not asked for
    QCOMPARE(fileBytes(b.path), earlier);
    // Hidden files are listed too, so a temporary file left by an aborted write would fail this
    // check.
    QCOMPARE(QDir(b.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList(QStringLiteral("inventory.csv")));
    QVERIFY(b.f.window().btnCSVExport->isEnabled());
    QVERIFY(!b.f.window().progBar->isVisible());
}

void TestExportAction::errorPageReadsAsText_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType"); // empty: the simulator's JSON type
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown"); // the whole message

    const QString listLead = QStringLiteral("Error! The AP list could not be read: ");
    const QString apLead = QStringLiteral("Error! AP AA:BB:CC:00:00:02 () could not be read: ");
    const QString summary = QStringLiteral("AA:BB:CC:00:00:02/operational/summary");
    QByteArray longText;
    // Each paragraph is 51 bytes, so the loop stops after 59 of them at 3009 bytes, far more than
    // a message shows.
    while (longText.size() < 3000)
        longText += "<p>The upstream server did not answer in time.</p>\n";

    // With an HTML type the page's title stands for the whole page.
    QTest::newRow("AP list, a web server's page")
        << "/aps\\?" << 500 << QByteArray("text/html; charset=UTF-8")
        << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>500 Internal Server "
           "Error</title>\n<style>body { color: #333 }</style></head>\n<body><h1>Internal Server Error</h1>" +
               longText + "</body></html>"
        << listLead + "HTTP 500: 500 Internal Server Error";
    // The page opens with neither a doctype nor <html>: only its type makes it a page.
    QTest::newRow("AP summary, a proxy's page known by its type")
        << summary << 502 << QByteArray("TEXT/HTML")
        << "<head><title>502 Bad Gateway</title></head>\n<body>" + longText + "</body>"
        << apLead + "HTTP 502: 502 Bad Gateway. Nothing was written.";
    // Without a title the page's text is shown instead: the paragraphs joined by single blanks,
    // cut after 199 characters and closed with an ellipsis.
    QTest::newRow("AP summary, an untitled page under the JSON type")
        << summary << 502 << QByteArray() << "<html>\n<body>\n" + longText + "</body></html>"
        << apLead + "HTTP 502: The upstream server did not answer in time. The upstream server did not "
                    "answer in time. The upstream server did not answer in time. The upstream server did "
                    "not answer in time. The upstream server did\u2026. Nothing was written.";
}

void TestExportAction::errorPageReadsAsText()
{
    QFETCH(QString, pattern);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);

    ExportBench b;
    SimFault page = SimFault::reply("GET", pattern, status, body);
    // No header is added when the column is empty, so the simulator's own JSON type applies.
    if (!contentType.isEmpty())
        page.headers.append({"Content-Type", contentType});
    b.f.sim().addFault(page);
    b.press();

    QCOMPARE(b.f.dialogs().messages, QStringList(shown));
    // The log keeps the whole reply.
    QVERIFY(b.f.log().contains(QString::fromUtf8(body.trimmed())));
    QVERIFY(b.f.window().btnCSVExport->isEnabled());
}

void TestExportAction::unwritableFileStopsBeforeReadingAps()
{
    ExportBench b;
    // The folder is never created, so opening the file fails.
    const QString path = b.dir.filePath(QStringLiteral("missing-folder/inventory.csv"));
    b.press(path);

    QCOMPARE(b.f.dialogs().messages.size(), 1);
    QVERIFY2(b.f.dialogs().messages.at(0).startsWith(QStringLiteral("Error! Cannot write ") +
                                                     QDir::toNativeSeparators(path) + QStringLiteral(": ")),
             qPrintable(b.f.dialogs().messages.at(0)));
    QCOMPARE(b.logLines().last(), b.f.dialogs().messages.at(0));
    // The list request is sent before the file is opened, but no summary follows: one request in
    // all.
    QCOMPARE(b.f.sim().requestCount(), 1);
    // Nothing is created in the folder, not even a partial file.
    QVERIFY(QDir(b.dir.path()).isEmpty());
    QVERIFY(b.f.window().btnCSVExport->isEnabled());
}

void TestExportAction::partialListSaysSo()
{
    ExportBench b;
    // The controller reports 3 APs but lists one, with hasMore true.
    b.f.sim().addFault(SimFault::reply(
        "GET", "/aps\\?", 200,
        R"({"totalCount":3,"hasMore":true,"firstIndex":0,"list":[{"mac":"AA:BB:CC:00:00:01","name":"Lobby"}]})"));
    b.press();

    const QString note = QStringLiteral(
        "Warning! The controller listed only 1 of the zone's 3 APs; only those listed are in the file.");
    QCOMPARE(b.f.dialogs().messages, QStringList(note));
    QVERIFY(b.logLines().contains(note));
    QCOMPARE(b.logLines().last(), QStringLiteral("Done!"));
    const QByteArray golden = goldenFileBytes();
    // The file holds the header and the Lobby line only: the expected bytes up to where the second
    // AP's line begins.
    QCOMPARE(fileBytes(b.path), golden.left(golden.indexOf("\"AA:BB:CC:00:00:02\"")));
}

void TestExportAction::emptyListWritesHeader()
{
    ExportBench b;
    // A positive count with an empty list still writes a file, unlike a count of 0, which stops
    // with "This Zone has no APs".
    b.f.sim().addFault(
        SimFault::reply("GET", "/aps\\?", 200, R"({"totalCount":2,"hasMore":false,"list":[]})"));
    b.press();

    const QByteArray golden = goldenFileBytes();
    QCOMPARE(fileBytes(b.path), golden.left(golden.indexOf("\r\n") + 2));
    QCOMPARE(b.logLines().first(), QStringLiteral("Loading APs from ") + b.zoneId);
    QVERIFY(b.logLines().contains(QStringLiteral("Retrieved 0 APs... Loading AP Data")));
    QCOMPARE(b.logLines().last(), QStringLiteral("Done!"));
    QCOMPARE(b.f.window().progBar->maximum(), 1); // not 0, which draws an endless busy bar
    QVERIFY(!b.f.window().progBar->isVisible());
    QVERIFY(b.f.window().btnCSVExport->isEnabled());
}

void TestExportAction::macStaysOnePathSegment()
{
    ExportBench b;
    // The MAC carries a slash, dots, a query mark and a fragment mark; each must be
    // percent-encoded so the request stays under /aps/.
    b.f.sim().addFault(SimFault::reply(
        "GET", "/aps\\?", 200, R"({"totalCount":1,"list":[{"mac":"AA:BB/../session?x=1#","name":"odd"}]})"));
    b.press();

    QCOMPARE(summaryPaths(b.f.sim()),
             QStringList("/cgw/api/public/v7_0/aps/AA:BB%2F..%2Fsession%3Fx%3D1%23/operational/summary"));
    QCOMPARE(b.f.dialogs().messages.size(), 1);
    // The simulator knows no such AP and answers 404; the message names the AP by its MAC as
    // listed and by its name.
    QVERIFY2(b.f.dialogs().messages.at(0).startsWith(
                 QStringLiteral("Error! AP AA:BB/../session?x=1# (odd) could not be read: HTTP 404")),
             qPrintable(b.f.dialogs().messages.at(0)));
    // No earlier file existed, and none is created.
    QVERIFY(!QFile::exists(b.path));
}

void TestExportAction::macThatIsNoPathSegmentStopsTheExport_data()
{
    // addIdsThatAreNoPathSegment supplies the json, mac and reason columns read below.
    addIdsThatAreNoPathSegment("mac");
}

// An AP of the list that cannot be requested stops the export as an unreadable one does: named in
// the message, nothing sent for it or after it, the earlier file untouched.
void TestExportAction::macThatIsNoPathSegmentStopsTheExport()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, mac);
    QFETCH(QString, reason);

    ExportBench b;
    const QByteArray earlier("MAC\r\nkept\r\n");
    writeFile(b.path, earlier);
    // The rogue entry sits between two ordinary ones, so the first AP is read and the third is
    // never reached.
    b.f.sim().addFault(
        SimFault::reply("GET", "/aps\\?", 200,
                        R"({"totalCount":3,"hasMore":false,"list":[)"
                        R"({"mac":"AA:BB:CC:00:00:01","name":"Lobby"},{"mac":)" +
                            json + R"(,"name":"Rogue"},{"mac":"AA:BB:CC:00:00:03","name":"Roof "}]})"));
    b.press();

    const QString message = "Error! AP " + mac + " (Rogue) could not be read: " + reason +
                            QStringLiteral(". Nothing was written.");
    QCOMPARE(b.f.dialogs().messages, QStringList(message));
    QCOMPARE(b.logLines().last(), message);
    QCOMPARE(summaryPaths(b.f.sim()),
             QStringList("/cgw/api/public/v7_0/aps/AA:BB:CC:00:00:01/operational/summary"));
    // The list and the first AP's summary; nothing for the rogue entry or after it.
    QCOMPARE(b.f.sim().requestCount(), 2);
    QCOMPARE(fileBytes(b.path), earlier);
    QCOMPARE(QDir(b.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList(QStringLiteral("inventory.csv")));
    QVERIFY(b.f.window().btnCSVExport->isEnabled());
}

// A second press while the AP list is awaited would start a second run on the same channel.
void TestExportAction::buttonDisabledWhileListIsRead()
{
    ExportBench b;
    // The list reply is held back 300 ms; the timer fires at 100 ms, while it is still awaited.
    b.f.sim().addFault(SimFault::delay("GET", "/aps\\?", 300));
    bool enabledDuringWait = true;
    QTimer::singleShot(100, [&] {
        enabledDuringWait = b.f.window().btnCSVExport->isEnabled();
        // click() on a disabled button does nothing, so a second run would start only if the
        // button stayed enabled; the single save request shows it did not.
        b.f.window().btnCSVExport->click();
    });
    b.press();

    QVERIFY(!enabledDuringWait);
    QCOMPARE(b.f.dialogs().saveRequests.size(), 1);
    QCOMPARE(fileBytes(b.path), goldenFileBytes());
    QVERIFY(b.f.window().btnCSVExport->isEnabled());
}

QTEST_MAIN(TestExportAction)
#include "test_exportaction.moc"

void TestExportAction::sessionEndingStopsTheExport_data()
{
    QTest::addColumn<bool>("byLogOff"); // else the controller ends the session
    QTest::newRow("expired on the controller") << false;
    QTest::newRow("log-off during a wait") << true;
}

void TestExportAction::sessionEndingStopsTheExport()
{
    QFETCH(bool, byLogOff);
    ExportBench b;
    writeFile(b.path, "earlier\r\n");
    if (byLogOff) {
        // The second summary is held back 300 ms, and the connect button, pressed at 100 ms, logs
        // off while it waits.
        b.f.sim().addFault(SimFault::delay("GET", "/AA:BB:CC:00:00:02/operational/summary$", 300));
        QTimer::singleShot(100, [&b] { b.f.window().btnConnect->click(); });
    } else {
        b.f.sim().endSessionsAfter(2); // the list and the first summary
    }

    b.press();

    // The count of APs not read is 1 for the log-off and 2 when the controller refuses the second
    // summary.
    const QString stopped = QStringLiteral("Error! The session ended during the export; %1 of 3 APs were not "
                                           "read. Nothing was written.")
                                .arg(byLogOff ? 1 : 2);
    QCOMPARE(b.f.dialogs().messages, QStringList{stopped});
    QVERIFY(b.f.log().endsWith(stopped + "\n"));
    QCOMPARE(fileBytes(b.path), QByteArray("earlier\r\n"));
    // Two summaries are requested in both cases; the third AP is never asked for.
    QCOMPARE(b.f.sim().requestsMatching("GET", "/operational/summary$").size(), 2);
    // The button takes the look of the session as it is now.
    QCOMPARE(b.f.window().btnCSVExport->isEnabled(), !byLogOff);
    QVERIFY(b.f.window().progBar->isHidden());
}
