/*
 * Unit tests, run without a window, for the export's functions that take no session:
 * apInventoryCsv turning rows into CSV bytes, suggestedExportFileName building the save dialog's
 * default name, readApList and readApSummary turning controller replies into rows or a problem
 * text, and failedReplyReason putting a failed ChannelReply into words. Each _data method feeds
 * the check of the same name, which QtTest runs once per newRow. The CSV checks rest on goldenRows
 * and goldenFileBytes, and valuesSurviveReadingBack parses the output again with Csv::parse, so
 * quoting is tested by round trip as well as byte for byte.
 */
#include "controller/requestchannel.h"
#include "features/csv.h"
#include "features/export/apinventorycsv.h"
#include "features/export/apreplies.h"
#include "goldenaps.h"

#include <QtTest>

// The file the export writes and the reading of the controller's replies, without a window.
class TestApInventory : public QObject
{
    Q_OBJECT
private slots:
    void writesGoldenFile();
    void headerAloneForNoAps();
    void valuesSurviveReadingBack();
    void suggestedFileName_data();
    void suggestedFileName();

    void apListReply_data();
    void apListReply();
    void apListKeepsListOrderAndCount();
    void summaryReply_data();
    void summaryReply();
    void summaryFillsEveryColumn();
    void failedReply_data();
    void failedReply();
};

void TestApInventory::writesGoldenFile()
{
    const QByteArray golden = goldenFileBytes();
    // Fails plainly when the expected file could not be read, rather than leaving the reason to a
    // byte comparison.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(apInventoryCsv(goldenRows()), golden);
}

void TestApInventory::headerAloneForNoAps()
{
    // With no rows only the header is written, every name quoted and the line ended by CR LF.
    const QByteArray bytes = apInventoryCsv({});
    QCOMPARE(bytes,
             QByteArray("\"MAC\",\"Name\",\"Description\",\"Location\",\"GPSLatitude\",\"GPSLongitude\","
                        "\"24Width\",\"24Channel\",\"50Width\",\"50Channel\",\"Serial\",\"Status\",\"Model\","
                        "\"IPType\",\"IPAddress\"\r\n"));
    // The header text is 157 bytes: 143 for the fifteen quoted names and 14 for the commas between
    // them; the 2 is the CR LF.
    QCOMPARE(bytes.size(), 157 + 2);
}

// What a spreadsheet or the AP Naming import reads back is what the controller sent.
void TestApInventory::valuesSurviveReadingBack()
{
    const QVector<ApInventoryRow> rows = goldenRows();
    // One record for the header plus one for each row, so three rows give four records.
    const QList<QStringList> records = Csv::parse(QString::fromUtf8(apInventoryCsv(rows)));
    QCOMPARE(records.size(), rows.size() + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& r = records.at(i + 1);
        const ApInventoryRow& a = rows.at(i);
        QCOMPARE(r.size(), 16); // the closing comma of every data line leaves an empty last field
        // Both width columns come back empty, at the seventh and ninth places, so the writer never
        // fills them from the row.
        QCOMPARE(r, (QStringList{a.mac, a.name, a.description, a.location, a.latitude, a.longitude, QString(),
                                 a.wifi24Channel, QString(), a.wifi50Channel, a.serial, a.connectionState,
                                 a.model, a.ipType, a.ip, QString()}));
    }
}

void TestApInventory::suggestedFileName_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("expected");
    // Reserved characters and control characters each become one underscore, while brackets,
    // blanks and letters beyond ASCII pass through unchanged.
    QTest::newRow("plain") << "10.1.2.3"
                           << "Default Zone"
                           << "Pellix-10.1.2.3-Default Zone.csv";
    // Each ':' of the IPv6 address becomes '_', so "[fe80::1]" gives "[fe80__1]"; the slash in the
    // zone name goes the same way.
    QTest::newRow("ipv6 and slash") << "[fe80::1]"
                                    << "Site A/B"
                                    << "Pellix-[fe80__1]-Site A_B.csv";
    QTest::newRow("every rejected character") << "h"
                                              << "<>:\"/\\|?*"
                                              << "Pellix-h-_________.csv";
    QTest::newRow("control character") << "h"
                                       << "a\tb"
                                       << "Pellix-h-a_b.csv";
    // No zone still yields the stem, with nothing between the last dash and ".csv".
    QTest::newRow("no zone selected") << "h"
                                      << ""
                                      << "Pellix-h-.csv";
    QTest::newRow("beyond ASCII kept") << "h"
                                       << "Zürich"
                                       << "Pellix-h-Zürich.csv";
}

void TestApInventory::suggestedFileName()
{
    QFETCH(QString, address);
    QFETCH(QString, zone);
    QFETCH(QString, expected);
    QCOMPARE(suggestedExportFileName(address, zone), expected);
}

// Each outcome of the shared AP list reading as the export takes it, its reasons in the export's
// words, and the entries it reads.
void TestApInventory::apListReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("problemPart");
    const int listed = int(ApListReading::Outcome::Listed);
    const int empty = int(ApListReading::Outcome::Empty);
    const int noAps = int(ApListReading::Outcome::NoAps);
    const int unreadable = int(ApListReading::Outcome::Unreadable);
    // Empty covers a reply with nothing to read: no text, only white space (form feed and no-break
    // space included) or an object without members.
    QTest::newRow("empty") << "" << empty << "";
    QTest::newRow("blank") << " \r\n " << empty << "";
    QTest::newRow("other white space") << "\f\u00a0" << empty << "";
    QTest::newRow("no members") << "{}" << empty << "";
    QTest::newRow("not JSON") << "<html>busy</html>" << unreadable << "not JSON";
    QTest::newRow("array") << "[]" << unreadable << "not a JSON object";
    QTest::newRow("no totalCount") << R"({"list":[]})" << unreadable << "\"totalCount\" is missing";
    QTest::newRow("totalCount text") << R"({"totalCount":"many","list":[]})" << unreadable << "whole number";
    // A totalCount of 0 is NoAps, whereas a positive count with an empty list, further down, still
    // counts as Listed.
    QTest::newRow("no APs") << R"({"totalCount":0,"list":[]})" << noAps << "";
    QTest::newRow("no list") << R"({"totalCount":2})" << unreadable << "\"list\" is missing";
    QTest::newRow("null list") << R"({"totalCount":2,"list":null})" << unreadable << "not an array";
    // Entries are counted from 1 in the problem text, so the second entry is named "entry 2".
    QTest::newRow("entry without mac") << R"({"totalCount":2,"list":[{"mac":"a","name":"x"},{"name":"y"}]})"
                                       << unreadable << "entry 2 of the list has no \"mac\"";
    QTest::newRow("entry without name")
        << R"({"totalCount":1,"list":[{"mac":"a"}]})" << unreadable << "\"name\"";
    QTest::newRow("count positive, list empty") << R"({"totalCount":3,"list":[]})" << listed << "";
    // totalCount given as a string of digits is accepted; text that is no number is not, as the
    // "totalCount text" row shows.
    QTest::newRow("count as digits") << R"({"totalCount":"1","list":[{"mac":"a","name":"b"}]})" << listed
                                     << "";
}

void TestApInventory::apListReply()
{
    QFETCH(QString, reply);
    QFETCH(int, outcome);
    QFETCH(QString, problemPart);
    const ApListReading reading = readApList(reply);
    QCOMPARE(int(reading.outcome), outcome);
    // Only Unreadable readings carry a problem; every other outcome must leave it empty.
    if (outcome == int(ApListReading::Outcome::Unreadable))
        QVERIFY2(reading.problem.contains(problemPart), qPrintable(reading.problem));
    else
        QVERIFY(reading.problem.isEmpty());
}

void TestApInventory::apListKeepsListOrderAndCount()
{
    // totalCount 5 with two entries and hasMore true: the reading keeps the controller's count
    // apart from the number of rows, so a caller can tell a partial list.
    const ApListReading reading = readApList(
        R"({"totalCount":5,"hasMore":true,"list":[{"mac":"AA:00:00:00:00:02","name":"b, \"two\""},)"
        R"({"mac":"AA:00:00:00:00:01","name":""}]})");
    QCOMPARE(int(reading.outcome), int(ApListReading::Outcome::Listed));
    QCOMPARE(reading.totalCount, qint64(5));
    QCOMPARE(reading.rows.size(), 2);
    QCOMPARE(reading.rows.at(0).mac, QStringLiteral("AA:00:00:00:00:02"));
    // Names keep commas and quotes as sent, and an empty name stays empty.
    QCOMPARE(reading.rows.at(0).name, QStringLiteral("b, \"two\""));
    QCOMPARE(reading.rows.at(1).mac, QStringLiteral("AA:00:00:00:00:01"));
    QCOMPARE(reading.rows.at(1).name, QString());
}

void TestApInventory::summaryReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("problemPart");
    const QString full =
        R"({"description":"d","location":"l","latitude":"1","longitude":"2","wifi24Channel":6,)"
        R"("wifi50Channel":36,"serial":"s","connectionState":"Connect","model":"m","ipType":"t","ip":"i"})";
    // The full reply minus one member, to show that serial is required even when every other
    // member is present.
    QString noSerial = full;
    noSerial.replace(QStringLiteral(R"("serial":"s",)"), QString());
    QTest::newRow("complete") << full << "";
    QTest::newRow("empty") << ""
                           << "the reply is empty";
    // With no members at all the problem names description, the first member found missing.
    QTest::newRow("no members") << "{}"
                                << "\"description\" is missing";
    QTest::newRow("not JSON") << "{\"description\":"
                              << "not JSON";
    QTest::newRow("array") << "[1]"
                           << "not a JSON object";
    QTest::newRow("no serial") << noSerial << "\"serial\" is missing";
}

void TestApInventory::summaryReply()
{
    QFETCH(QString, reply);
    QFETCH(QString, problemPart);
    ApInventoryRow row;
    const QString problem = readApSummary(reply, row);
    if (problemPart.isEmpty())
        QCOMPARE(problem, QString());
    else
        QVERIFY2(problem.contains(problemPart), qPrintable(problem));
}

void TestApInventory::summaryFillsEveryColumn()
{
    ApInventoryRow row;
    row.mac = QStringLiteral("AA:BB:CC:DD:EE:FF");
    row.name = QStringLiteral("n");
    // The members come in an order other than the columns' and include an unknown "extra", which
    // is ignored.
    const QString problem = readApSummary(
        R"({"ip":"10.0.0.1","ipType":"Static","model":"R650","connectionState":"Connect","serial":"X1",)"
        R"("wifi50Channel":36,"wifi24Channel":"11","longitude":-122.5,"latitude":37,"location":" loc ",)"
        R"("description":"a \"b\", c","extra":true})",
        row);
    QCOMPARE(problem, QString());
    // mac and name stay as set before the call; numbers for channels and coordinates come out as
    // their text ("37", "-122.5"), and the blanks around the location are kept.
    QCOMPARE(QStringList({row.mac, row.name, row.description, row.location, row.latitude, row.longitude,
                          row.wifi24Channel, row.wifi50Channel, row.serial, row.connectionState, row.model,
                          row.ipType, row.ip}),
             QStringList({"AA:BB:CC:DD:EE:FF", "n", "a \"b\", c", " loc ", "37", "-122.5", "11", "36", "X1",
                          "Connect", "R650", "Static", "10.0.0.1"}));
}

void TestApInventory::failedReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    // Status 0 with error code 0 and no body gives no reason, the same as a success.
    QTest::newRow("ok") << 200 << 0 << QByteArray("{}") << "";
    QTest::newRow("nothing arrived yet") << 0 << 0 << QByteArray() << "";
    QTest::newRow("not sent") << 0 << int(ChannelReply::NotSent) << QByteArray() << "not connected";
    // The reason counts the bytes already received: "{\"tot" is 5 bytes, hence "after 5 bytes".
    QTest::newRow("time-out, partial body")
        << 0 << -1 << QByteArray("{\"tot")
        << "reply cut off: nothing more arrived within 5 seconds, after 5 bytes of the body";
    // The body follows the status with its trailing line break dropped; with no body only "HTTP
    // 500" is left.
    QTest::newRow("not found") << 404 << 0 << QByteArray("{\"message\":\"no AP\"}\n")
                               << "HTTP 404: {\"message\":\"no AP\"}";
    QTest::newRow("server error, no body") << 500 << 0 << QByteArray() << "HTTP 500";
}

void TestApInventory::failedReply()
{
    QFETCH(int, status);
    QFETCH(int, errorCode);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    ChannelReply reply;
    reply.status = status;
    reply.errorCode = errorCode;
    reply.body = body;
    // Only the not-sent case gets an error text, which the expected reason repeats word for word.
    if (errorCode == ChannelReply::NotSent)
        reply.errorText = QStringLiteral("not connected");
    QCOMPARE(failedReplyReason(reply), expected);
}

QTEST_MAIN(TestApInventory)
#include "test_apinventory.moc"
