// The GO! batch of the AP Naming page, against the controller simulator.
#include "simfixture.h"

#include "app/appvars.h"
#include "ui/listbox.h"
#include "ui/wrapper_cv.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A connected window with the APs of the selected zone at hand; log and request record empty.
class BatchBench
{
public:
    // Aborts the whole run if no session can be opened, since every test here needs one. The 300
    // ms timeout fixed here is what makes a stalled request end with "no reply within 300 ms" in
    // eachApItsOwnOutcome.
    BatchBench()
    {
        if (!f.connect())
            qFatal("no session with the simulator");
        zoneId = AppVars::CVZoneSel;
        aps = f.sim().aps(zoneId);
        f.window().CV->setTimeoutMs(300);
        // Flushing the log, clearing the debug text and emptying the simulator's request record
        // come after the connect. That way the exact log comparisons and request counts below see
        // only what the test itself causes.
        f.window().flushLog();
        f.window().txtDebug->clear();
        f.sim().clearRequests();
    }

    // Indexes the zone's APs in the order the simulator listed them. tableHeldWhileRunning uses
    // mac(9), so the zone must hold at least ten APs.
    QString mac(int i) const { return aps.at(i).mac; }
    // Pads the row to 11 cells, columns 0 to 10, so column 10 (the result cell that results()
    // reads) exists even for rows given only a MAC and a name.
    void addRow(QStringList cells)
    {
        while (cells.size() < 11)
            cells.append(QString());
        f.window().listAP->addRow(cells);
    }
    // Reads column 10 of every row, top to bottom: "OK!", "ERROR! - " plus a reason, or an empty
    // string for a row the batch never reached.
    QStringList results()
    {
        QStringList texts;
        for (int row = 0; row < f.window().listAP->rowCount(); ++row)
            texts.append(f.window().listAP->cell(row, 10));
        return texts;
    }
    // Keeps only the PATCH requests from the simulator's record, in recorded order, which is the
    // order the batch sent them.
    QList<SimRequest> patches()
    {
        QList<SimRequest> found;
        for (const SimRequest& request : f.sim().requests()) {
            if (request.method == "PATCH")
                found.append(request);
        }
        return found;
    }
    // The path a naming PATCH for one AP must hit; the MAC goes in unchanged, as Latin-1 bytes.
    static QByteArray path(const QString& mac) { return "/cgw/api/public/v7_0/aps/" + mac.toLatin1(); }

    SimFixture f;
    QString zoneId;
    // The zone's APs as they were before any batch, so tests can show that refused or unsent APs
    // keep their earlier names.
    QList<SimAp> aps;
};

} // namespace

class TestApNamingBatch : public QObject
{
    Q_OBJECT
private slots:
    void emptyTable();
    void eachApItsOwnOutcome();
    void errorPageInTheResultCell_data();
    void errorPageInTheResultCell();
    void tableHeldWhileRunning();
    void logOffDuringBatch();
    void sessionExpiringStopsTheBatch();
    void noSecondBatchInsideARunningOne();
    void exportEditImportSend();
    void lineBreakInQuotedMacIsNoAp_data();
    void lineBreakInQuotedMacIsNoAp();
};

// With no rows, a GO! press must send nothing. Afterwards the Cookie header is back at
// AppVars::CVCookie, the keepalive timer runs again, the progress bar is hidden and GO! is
// enabled.
void TestApNamingBatch::emptyTable()
{
    BatchBench b;
    // The Cookie header is blanked first, so the comparison at the end shows the press restores it
    // even when it stops early.
    b.f.window().CV->setRequestHeader("Cookie", QByteArray());
    b.f.window().btnGO->click();

    QCOMPARE(b.f.log(), QStringLiteral("No APs to import!  Please select a CSV file.\n--\n"));
    QVERIFY(b.f.window().btnGO->isEnabled());
    QVERIFY(b.f.window().timeKeepalive->isActive());
    QVERIFY(!b.f.window().progBar->isVisible());
    QCOMPARE(b.f.window().CV->requestHeader("Cookie"), AppVars::CVCookie.toUtf8());
    QCOMPARE(b.f.sim().requestCount(), 0);
}

// Six rows, each with its own outcome. Row 1 gets a 400 with a JSON message, row 2 stalls past the
// timeout, row 3 is refused before sending, and row 4 gets a 500 with an empty body. Rows 0 and 5
// succeed, so one AP's failure never stops the rest.
void TestApNamingBatch::eachApItsOwnOutcome()
{
    BatchBench b;
    // Copies taken before the run, so the refused APs can be shown to keep the names they had.
    const SimAp untouched1 = b.aps.at(1);
    const SimAp untouched3 = b.aps.at(3);
    b.addRow(
        {b.mac(0), "Lobby-0", "Main entrance", "Level 1", "-33.8688", "151.2093", "20", "6", "40", "36"});
    b.addRow({b.mac(1), "Lobby-1"});
    b.addRow({b.mac(2), "Lobby-2"});
    // "20MHz" is not a whole number, so this row is never sent. The log shows "Not sent: " and its
    // MAC instead of a body.
    b.addRow({b.mac(3), "Lobby-3", "", "", "", "", "20MHz", "6"});
    b.addRow({b.mac(4), "Lobby-4"});
    // Empty strings in every optional cell must give the same body as a row holding only a name.
    b.addRow({b.mac(5), "Lobby-5", "", "", "", "", "", "", "", ""});
    // Each fault pattern ends in the MAC followed by $, tying it to the one path that ends in that
    // MAC and leaving the other rows unaffected.
    b.f.sim().addFault(SimFault::reply("PATCH", b.mac(1) + "$", 400, R"({"message":"AP is busy"})"));
    b.f.sim().addFault(SimFault::stall("PATCH", b.mac(2) + "$"));
    // With an empty reply body, the log and the result cell fall back to "HTTP 500".
    b.f.sim().addFault(SimFault::reply("PATCH", b.mac(4) + "$", 500, QByteArray()));
    QSignalSpy progress(b.f.window().progBar, &QProgressBar::valueChanged);

    b.f.window().btnGO->click();

    // Member order and spacing are fixed: a space after "name": and after the radio keys, none
    // after the other colons. Widths and channels are bare numbers; coordinates are quoted
    // strings.
    const QString body0 = QStringLiteral(
        R"({"name": "Lobby-0","description":"Main entrance","location":"Level 1","latitude":"-33.8688",)"
        R"("longitude":"151.2093","wifi24": {"channelWidth": 20, "channel": 6},)"
        R"("wifi50": {"channelWidth": 40, "channel": 36}})");
    // Each sent AP logs "Sending: " and its body, then either "...OK!" or " - ERROR" with the
    // reason on the next line. The refused row logs "Not sent: " and its MAC. "All done!" and "--"
    // close the run.
    QCOMPARE(b.f.log(), QStringLiteral("Sending: ") + body0 + "...OK!\n" +
                            "Sending: {\"name\": \"Lobby-1\"} - ERROR\n{\"message\":\"AP is busy\"}\n"
                            "Sending: {\"name\": \"Lobby-2\"} - ERROR\nno reply within 300 ms\n"
                            "Not sent: " +
                            b.mac(3) +
                            " - ERROR\nStatic Width (2.4G) is not a whole number: \"20MHz\"\n"
                            "Sending: {\"name\": \"Lobby-4\"} - ERROR\nHTTP 500\n"
                            "Sending: {\"name\": \"Lobby-5\"}...OK!\n"
                            "All done!\n--\n");
    QCOMPARE(b.results(),
             (QStringList{"OK!", "ERROR! - {\"message\":\"AP is busy\"}", "ERROR! - no reply within 300 ms",
                          "ERROR! - Static Width (2.4G) is not a whole number: \"20MHz\"",
                          "ERROR! - HTTP 500", "OK!"}));

    // One PATCH per AP that could be sent, with the session, the content type and the body.
    const QList<SimRequest> patches = b.patches();
    // Five requests for six rows: the row refused before sending makes no request.
    QCOMPARE(patches.size(), 5);
    // Row indexes in send order; row 3 is skipped because it was refused.
    const QList<int> sent{0, 1, 2, 4, 5};
    for (int i = 0; i < patches.size(); ++i) {
        QCOMPARE(patches.at(i).path, BatchBench::path(b.mac(sent.at(i))));
        QCOMPARE(patches.at(i).header("Cookie"), AppVars::CVCookie.toUtf8());
        QCOMPARE(patches.at(i).header("Content-Type"), QByteArray("application/json;charset=UTF-8"));
    }
    // Only the first body is compared byte for byte; the other bodies are checked through the log
    // text.
    QCOMPARE(patches.at(0).body, body0.toUtf8());

    // The controller holds what was accepted, and nothing of what was refused.
    const SimAp ap0 = *b.f.sim().ap(b.mac(0));
    QCOMPARE(ap0.name, QStringLiteral("Lobby-0"));
    QCOMPARE(ap0.description, QStringLiteral("Main entrance"));
    QCOMPARE(ap0.location, QStringLiteral("Level 1"));
    QCOMPARE(ap0.latitude, QStringLiteral("-33.8688"));
    QCOMPARE(ap0.longitude, QStringLiteral("151.2093"));
    QCOMPARE(ap0.wifi24StaticWidth, 20);
    QCOMPARE(ap0.wifi24StaticChannel, 6);
    QCOMPARE(ap0.wifi50StaticWidth, 40);
    QCOMPARE(ap0.wifi50StaticChannel, 36);
    // Row 1 was answered with 400 and row 3 never sent, so the controller keeps the names recorded
    // before the run.
    QCOMPARE(b.f.sim().ap(b.mac(1))->name, untouched1.name);
    QCOMPARE(b.f.sim().ap(b.mac(3))->name, untouched3.name);
    QCOMPARE(b.f.sim().ap(b.mac(5))->name, QStringLiteral("Lobby-5"));

    // The progress bar counts every row, the unsent one too: maximum 6, six value changes, ending
    // at 6.
    QCOMPARE(b.f.window().progBar->maximum(), 6);
    QCOMPARE(progress.size(), 6);
    QCOMPARE(progress.last().at(0).toInt(), 6);
    QVERIFY(!b.f.window().progBar->isVisible());
    QVERIFY(b.f.window().timeKeepalive->isActive());
    QVERIFY(b.f.window().btnGO->isEnabled());
}

void TestApNamingBatch::errorPageInTheResultCell_data()
{
    QTest::addColumn<QByteArray>("contentType"); // empty: the simulator's JSON type
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("result");

    // This page has a title, and both rows that use it expect only "502 Bad Gateway" in the result
    // cell, whatever content type the reply declares.
    const QByteArray page = "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n"
                            "<body><center><h1>502 Bad Gateway</h1></center><hr>proxy</body></html>\n";
    QTest::newRow("page typed text/html")
        << QByteArray("text/html") << page << QStringLiteral("ERROR! - 502 Bad Gateway");
    QTest::newRow("page under the JSON type")
        << QByteArray() << page << QStringLiteral("ERROR! - 502 Bad Gateway");
    // Without a title the page's visible text is used: tags dropped, the line break turned into a
    // space, and &amp; read as &.
    QTest::newRow("page without a title")
        << QByteArray("text/html; charset=utf-8")
        << QByteArray("<html><body><h1>Bad Gateway</h1>\n<p>Try again &amp; later.</p></body></html>")
        << QStringLiteral("ERROR! - Bad Gateway Try again & later.");
    // A JSON body is not treated as a page. The cell gets it unchanged, markup-looking text and
    // line break included.
    const QByteArray json = R"({"message": "upstream <b>down</b>",)"
                            "\n"
                            R"( "errorCode": 502})";
    QTest::newRow("JSON as it came") << QByteArray() << json << "ERROR! - " + QString::fromUtf8(json);
}

// A proxy's error page must not fill a row's result with markup; the log still holds all of it.
void TestApNamingBatch::errorPageInTheResultCell()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, result);
    BatchBench b;
    b.addRow({b.mac(0), "Lobby-0"});
    b.addRow({b.mac(1), "Lobby-1"});
    // always() keeps the fault for every PATCH whose path contains /aps/, so both rows receive the
    // same 502 reply.
    SimFault fault = SimFault::reply("PATCH", "/aps/", 502, body).always();
    // When the column is empty, the simulator's own JSON content type is left on the reply. That
    // row then tests reading the page by its content rather than by its header.
    if (!contentType.isEmpty())
        fault.headers.append({"Content-Type", contentType});
    b.f.sim().addFault(fault);

    b.f.window().btnGO->click();

    QCOMPARE(b.results(), QStringList({result, result}));
    const QString whole = QString::fromUtf8(body);
    // The log, unlike the result cell, holds the whole body exactly as received.
    QCOMPARE(b.f.log(), "Sending: {\"name\": \"Lobby-0\"} - ERROR\n" + whole + "\n" +
                            "Sending: {\"name\": \"Lobby-1\"} - ERROR\n" + whole + "\n" + "All done!\n--\n");
}

// The first PATCH is held for 200 ms. Meanwhile a timer at 50 ms tries to delete every row, import
// another file and re-sort the table. None of it may change which APs are sent or drop a row.
void TestApNamingBatch::tableHeldWhileRunning()
{
    BatchBench b;
    QTemporaryDir dir;
    const QString otherFile = dir.filePath(QStringLiteral("other.csv"));
    {
        QFile file(otherFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The other file names an AP of the zone (mac(9)), so an import that got through would
        // change the table's rows.
        file.write(b.mac(9).toLatin1() + ",Other\n");
    }
    ListBox* table = b.f.window().listAP;
    int deletions = 0;
    // Counts Delete presses that reach the table's key hook; QChar(127) is the DEL character.
    table->onKeyDown = [&](const QString& key) {
        if (key == QString(QChar(127)))
            ++deletions;
        return false;
    };
    for (int i = 0; i < 3; ++i)
        b.addRow({b.mac(i), QStringLiteral("Lobby-%1").arg(i)});
    b.f.sim().addFault(SimFault::delay("PATCH", b.mac(0) + "$", 200));

    bool keepaliveStopped = false;
    bool buttonDisabled = false;
    // Fires while the first PATCH is still held by its 200 ms delay, so these checks see the batch
    // mid-run.
    QTimer::singleShot(50, [&] {
        keepaliveStopped = !b.f.window().timeKeepalive->isActive();
        buttonDisabled = !b.f.window().btnGO->isEnabled();
        table->selectAll();
        QTest::keyClick(table, Qt::Key_Delete);
        // The queued answer would only be taken by an open dialog; openTitles staying empty shows
        // that no dialog opened.
        b.f.dialogs().openFileAnswers.enqueue(otherFile);
        b.f.window().btnCSVImport->click();
        // Re-sorting by name, descending, moves the rows under the batch.
        table->setSortedColumn(1);
        table->setColumnSortDirection(1, -1);
        table->sort();
    });
    b.f.window().btnGO->click();

    QVERIFY(keepaliveStopped);
    QVERIFY(buttonDisabled);
    // Zero means the Delete press made while the batch ran never reached the key hook.
    QCOMPARE(deletions, 0);
    QCOMPARE(b.f.dialogs().openTitles.size(), 0);
    QCOMPARE(table->rowCount(), 3);
    const QList<SimRequest> patches = b.patches();
    QCOMPARE(patches.size(), 3);
    // The requests still go to rows 0, 1 and 2 in their order at the press, not in the re-sorted
    // order.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(patches.at(i).path, BatchBench::path(b.mac(i)));
    for (int row = 0; row < 3; ++row) {
        // After the descending sort by name, Lobby-2 is on top, so row r holds mac(2 - r), and
        // each result sits beside its own AP.
        QCOMPARE(table->cell(row, 0), b.mac(2 - row));
        QCOMPARE(table->cell(row, 10), QStringLiteral("OK!"));
    }

    // Afterwards the table takes deletions again.
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(deletions, 1);
    QVERIFY(b.f.window().timeKeepalive->isActive());
}

// At 50 ms Connect is clicked, which logs off while the first PATCH is held for 200 ms. That
// request still ends OK!, but the other two are never sent.
void TestApNamingBatch::logOffDuringBatch()
{
    BatchBench b;
    for (int i = 0; i < 3; ++i)
        b.addRow({b.mac(i), QStringLiteral("Lobby-%1").arg(i)});
    b.f.sim().addFault(SimFault::delay("PATCH", b.mac(0) + "$", 200));
    QTimer::singleShot(50, [&] { b.f.window().btnConnect->click(); });
    b.f.window().btnGO->click();

    QVERIFY(AppVars::CVCookie.isEmpty());
    // The batch stops with the session: nothing more is sent, and the APs not sent keep empty cells.
    QCOMPARE(b.results(), QStringList({QStringLiteral("OK!"), QString(), QString()}));
    QCOMPARE(b.patches().size(), 1);
    const QString stopped =
        QStringLiteral("Error! The session ended during the AP naming; 2 of 3 APs were not sent.");
    QVERIFY(b.f.log().endsWith(stopped + QLatin1Char('\n')));
    QCOMPARE(b.f.dialogs().messages.last(), stopped);
    // GO! stays off with the session it belongs to; the rest is back as before the run.
    QVERIFY(!b.f.window().btnGO->isEnabled());
    QVERIFY(b.f.window().timeKeepalive->isActive());
    QVERIFY(!b.f.window().progBar->isVisible());
}

// endSessionsAfter(2) lets two PATCHes succeed. The third meets the ended session, gets 401, and
// is marked as an error in its row. The batch then stops, so the message counts 2 of 5 not sent:
// rows 3 and 4.
void TestApNamingBatch::sessionExpiringStopsTheBatch()
{
    BatchBench b;
    for (int i = 0; i < 5; ++i)
        b.addRow({b.mac(i), QStringLiteral("Lobby-%1").arg(i)});
    b.f.sim().endSessionsAfter(2);

    b.f.window().btnGO->click();

    // The third PATCH meets the ended session; nothing is sent after it.
    QCOMPARE(b.patches().size(), 3);
    QCOMPARE(b.patches().last().status, 401);
    const QStringList results = b.results();
    QCOMPARE(results.mid(0, 2), QStringList({QStringLiteral("OK!"), QStringLiteral("OK!")}));
    QVERIFY(results.at(2).startsWith(QStringLiteral("ERROR! - ")));
    QCOMPARE(results.mid(3), QStringList({QString(), QString()}));
    const QString stopped =
        QStringLiteral("Error! The session ended during the AP naming; 2 of 5 APs were not sent.");
    QVERIFY(b.f.log().endsWith(stopped + QLatin1Char('\n')));
    QCOMPARE(b.f.dialogs().messages.last(), stopped);
    QVERIFY(!b.f.window().progBar->isVisible());
}

// Clicking Connect twice at 50 ms ends the session and opens a new one, which enables GO! while
// the first batch still waits. The 3000 ms timeout keeps the 300 ms delay from becoming a timeout
// error.
void TestApNamingBatch::noSecondBatchInsideARunningOne()
{
    BatchBench b;
    for (int i = 0; i < 3; ++i)
        b.addRow({b.mac(i), QStringLiteral("Lobby-%1").arg(i)});
    b.f.window().CV->setTimeoutMs(3000);
    b.f.sim().addFault(SimFault::delay("PATCH", b.mac(0) + "$", 300));
    bool enabledAgain = false;
    QTimer::singleShot(50, [&] {
        // Disconnect and Connect during the wait enable GO! again; a press must start nothing.
        b.f.window().btnConnect->click();
        b.f.window().btnConnect->click();
        enabledAgain = b.f.window().btnGO->isEnabled();
        // This press must start no second batch: only one PATCH is recorded.
        b.f.window().btnGO->click();
    });
    b.f.window().btnGO->click();

    QVERIFY(enabledAgain);
    QCOMPARE(b.patches().size(), 1);
    QCOMPARE(b.results(), QStringList({QStringLiteral("OK!"), QString(), QString()}));
    // The first batch still reports its own session as ended, 2 of 3 not sent, even though a new
    // session exists by then.
    QCOMPARE(b.f.dialogs().messages.last(),
             QStringLiteral("Error! The session ended during the AP naming; 2 of 3 APs were not sent."));
    QVERIFY(b.f.window().btnGO->isEnabled()); // the new session's look
}

// Round trip: export the zone to CSV, edit the file as text, import it and send. Every row must
// come back OK!, with the controller matching the table cell for cell.
void TestApNamingBatch::exportEditImportSend()
{
    BatchBench b;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inventory.csv"));
    // A name with quotes and a description with a comma make the exporter quote those cells and
    // double the inner quotes.
    b.f.sim().editModel([&](SimModel& model) {
        for (SimAp& ap : model.aps) {
            if (ap.mac == b.mac(0)) {
                ap.name = QStringLiteral("AP \"North\"");
                ap.description = QStringLiteral("Floor 2, east wing");
            }
        }
    });
    b.f.dialogs().saveFileAnswers.enqueue(path);
    b.f.window().btnCSVExport->click();

    // Edited as a spreadsheet would: one name changed in its quoted cell, one line typed anew.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The exported cells read "AP ""North""" and "Floor 2, east wing", with CSV's doubled quotes.
    QVERIFY(text.contains(QStringLiteral("\"AP \"\"North\"\"\",\"Floor 2, east wing\"")));
    // Adds " 2" inside the quoted cell and keeps the doubling, so the import reads AP "North" 2.
    text.replace(QStringLiteral("\"AP \"\"North\"\"\""), QStringLiteral("\"AP \"\"North\"\" 2\""));
    // Splits on CR LF, the line end the exporter is expected to write. If it wrote another,
    // mac(1)'s line would never be found and the checks on the renamed AP would fail.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& line : lines) {
        // Exported lines start with a quoted MAC. The line typed anew leaves its cells unquoted
        // except for the description that holds a comma.
        if (line.startsWith(QLatin1Char('"') + b.mac(1)))
            line = b.mac(1) + QStringLiteral(",Renamed-1,\"Lobby, west\",Hall,-33.5,151.25,40,11,80,149");
    }
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    file.close();

    b.f.dialogs().openFileAnswers.enqueue(path);
    b.f.window().btnCSVImport->click();
    ListBox* table = b.f.window().listAP;
    // Every AP of the zone comes back as a row, the retyped one included.
    QCOMPARE(table->rowCount(), b.aps.size());
    b.f.window().btnGO->click();

    for (int row = 0; row < table->rowCount(); ++row) {
        const QString mac = table->cell(row, 0);
        QCOMPARE(table->cell(row, 10), QStringLiteral("OK!"));
        const SimAp ap = *b.f.sim().ap(mac);
        QCOMPARE(ap.name, table->cell(row, 1));
        QCOMPARE(ap.description, table->cell(row, 2));
        QCOMPARE(ap.location, table->cell(row, 3));
        // toInt() of an empty cell is 0, so an AP with no static radio setting must also hold 0 in
        // the simulator.
        QCOMPARE(ap.wifi24StaticWidth, table->cell(row, 6).toInt());
        QCOMPARE(ap.wifi24StaticChannel, table->cell(row, 7).toInt());
        QCOMPARE(ap.wifi50StaticWidth, table->cell(row, 8).toInt());
        QCOMPARE(ap.wifi50StaticChannel, table->cell(row, 9).toInt());
    }
    const SimAp north = *b.f.sim().ap(b.mac(0));
    QCOMPARE(north.name, QStringLiteral("AP \"North\" 2"));
    QCOMPARE(north.description, QStringLiteral("Floor 2, east wing"));
    QCOMPARE(north.wifi24StaticWidth, 20);
    const SimAp renamed = *b.f.sim().ap(b.mac(1));
    QCOMPARE(renamed.name, QStringLiteral("Renamed-1"));
    QCOMPARE(renamed.description, QStringLiteral("Lobby, west"));
    QCOMPARE(renamed.location, QStringLiteral("Hall"));
    QCOMPARE(renamed.latitude, QStringLiteral("-33.5"));
    QCOMPARE(renamed.longitude, QStringLiteral("151.25"));
    QCOMPARE(renamed.wifi24StaticWidth, 40);
    QCOMPARE(renamed.wifi24StaticChannel, 11);
    QCOMPARE(renamed.wifi50StaticWidth, 80);
    QCOMPARE(renamed.wifi50StaticChannel, 149);
}

void TestApNamingBatch::lineBreakInQuotedMacIsNoAp_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR LF") << QByteArray("\r\n");
}

// A MAC between literal quotes with a line break before the closing one: the line is no AP line,
// so no row is made for it and no PATCH goes out for it; the rows around it are sent.
void TestApNamingBatch::lineBreakInQuotedMacIsNoAp()
{
    QFETCH(QByteArray, lineEnd);
    BatchBench b;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Other lines end in CR LF; only the break inside the cell """MAC""" varies. That cell
        // starts and ends with a literal quote, so its text is not a MAC.
        file.write("\"MAC\",\"Name\"\r\n\"" + b.mac(0).toLatin1() + "\",\"N0\"\r\n\"\"\"" +
                   b.mac(1).toLatin1() + lineEnd + "\"\"\",\"N1\"\r\n\"" + b.mac(2).toLatin1() +
                   "\",\"N2\"\r\n");
    }
    b.f.dialogs().openFileAnswers.enqueue(path);
    b.f.window().btnCSVImport->click();

    ListBox* table = b.f.window().listAP;
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->cell(0, 0), b.mac(0));
    QCOMPARE(table->cell(1, 0), b.mac(2));
    // The label counts only the rows made from the file.
    QCOMPARE(b.f.window().lblAPListCnt->text(), QStringLiteral("2 APs"));

    b.f.window().btnGO->click();

    QCOMPARE(b.results(), QStringList({"OK!", "OK!"}));
    // Exactly two requests: the two PATCHes, and nothing else during the import and the send.
    QCOMPARE(b.f.sim().requestCount(), 2);
    const QList<SimRequest> patches = b.patches();
    QCOMPARE(patches.size(), 2);
    QCOMPARE(patches.at(0).path, BatchBench::path(b.mac(0)));
    QCOMPARE(patches.at(1).path, BatchBench::path(b.mac(2)));
    // No PATCH went to mac(1), so it keeps the name recorded before the test.
    QCOMPARE(b.f.sim().ap(b.mac(1))->name, b.aps.at(1).name);
}

QTEST_MAIN(TestApNamingBatch)
#include "test_apnamingbatch.moc"
