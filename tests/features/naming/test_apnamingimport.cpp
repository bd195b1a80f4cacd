// The AP table import of the AP Naming page and the table's column widths.
#include "guifixture.h"

#include "ui/listbox.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The fifteen-column header of exported files. Only the first ten columns fill table cells; Serial
// and the columns after it are not imported, and column 10 stays free for the result.
const QString Header =
    QStringLiteral("\"MAC\",\"Name\",\"Description\",\"Location\",\"GPSLatitude\",\"GPSLongitude\","
                   "\"24Width\",\"24Channel\","
                   "\"50Width\",\"50Channel\",\"Serial\",\"Status\",\"Model\",\"IPType\",\"IPAddress\"");

// An import run on one window: files go to a temporary folder, the open dialog is scripted.
class ImportFixture
{
public:
    // QVERIFY here only records a failure and returns from the constructor.
    ImportFixture() { QVERIFY(m_dir.isValid()); }

    Pellix& window() { return m_gui.window(); }
    GuiFixture& gui() { return m_gui; }

    // A failed or short write aborts the run, since a test on a half-written file would fail for
    // an unrelated reason.
    QString write(const QString& name, const QByteArray& content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Queues the path as the open dialog's next answer, then clicks import, which takes it.
    void import(const QString& path)
    {
        m_gui.dialogs().openFileAnswers.enqueue(path);
        window().btnCSVImport->click();
    }

    // The rows of the table, every cell.
    QList<QStringList> rows()
    {
        QList<QStringList> rows;
        ListBox* table = window().listAP;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells.append(table->cell(row, column));
            rows.append(cells);
        }
        return rows;
    }

private:
    QTemporaryDir m_dir;
    GuiFixture m_gui;
};

// Pads to 11 cells so rows compare equal to a table row with its empty result column.
QStringList row(std::initializer_list<QString> cells)
{
    QStringList r(cells);
    while (r.size() < 11)
        r.append(QString());
    return r;
}

} // namespace

class TestApNamingImport : public QObject
{
    Q_OBJECT
private slots:
    void importsApLines();
    void cancelChangesNothing();
    void unreadableFileChangesNothing();
    void secondImportReplacesRows();
    void fileWithoutApsShowsEmptyTable();
    void openQuoteAndWindows1252File();
    void sameRowsWhateverTheLineEnds_data();
    void sameRowsWhateverTheLineEnds();
    void tenThousandRows();
    void columnsShareOneWidth();
};

// The file starts with a byte order mark and contains a blank line and a lowercase unquoted MAC.
// The BOM and header make no row, quoted commas and doubled quotes are read, the blank line is
// skipped and the MAC keeps its case. Empty widths beside filled channels show as 20.
void TestApNamingImport::importsApLines()
{
    ImportFixture f;
    // GO! is enabled first so the import can move focus to it.
    f.window().btnGO->setEnabled(true);
    const QString path =
        f.write(QStringLiteral("Pellix-192.0.2.1-Default Zone.csv"),
                (QStringLiteral("\uFEFF") + Header +
                 QStringLiteral("\r\n\"00:00:5E:00:53:01\",\"Lobby, east\",\"Say \"\"hi\"\"\","
                                "\"Étage 1\",\"\",\"\",\"\",\"6\",\"\",\"36\",\"S1\"\r\n"
                                "\r\n00:00:5e:00:53:02,Lobby-02\r\n"))
                    .toUtf8());
    const int messages = f.gui().dialogs().messages.size();
    f.import(path);

    QCOMPARE(f.rows(), (QList<QStringList>{row({"00:00:5E:00:53:01", "Lobby, east", "Say \"hi\"", "Étage 1",
                                                "", "", "20", "6", "20", "36"}),
                                           row({"00:00:5e:00:53:02", "Lobby-02"})}));
    QCOMPARE(f.window().lblCSVName->text(), QStringLiteral("Pellix-192.0.2.1-Default Zone.csv"));
    QCOMPARE(f.window().lblAPListCnt->text(), QStringLiteral("2 APs"));
    QVERIFY(f.window().listAP->isVisibleTo(f.window().listAP->parentWidget()));
    QCOMPARE(f.window().focusWidget(), f.window().btnGO);
    // A clean UTF-8 file adds no message box and no log text.
    QCOMPARE(f.gui().dialogs().messages.size(), messages);
    QCOMPARE(f.gui().log(), QString());
}

void TestApNamingImport::cancelChangesNothing()
{
    ImportFixture f;
    f.window().btnCSVImport->click(); // nothing scripted: the dialog is cancelled
    QCOMPARE(f.gui().dialogs().openTitles.size(), 1);
    QVERIFY(!f.window().listAP->isVisibleTo(f.window().listAP->parentWidget()));
    QCOMPARE(f.window().lblCSVName->text(), QStringLiteral("No File Loaded"));
    QCOMPARE(f.window().lblAPListCnt->text(), QString());

    // After a real import, a cancelled dialog and a missing file both leave the earlier rows and
    // labels in place.
    f.import(f.write(QStringLiteral("a.csv"), "00:00:5E:00:53:01,A\n"));
    f.window().btnCSVImport->click();
    f.import(f.path(QStringLiteral("missing.csv")));
    QCOMPARE(f.rows(), QList<QStringList>{row({"00:00:5E:00:53:01", "A"})});
    QCOMPARE(f.window().lblCSVName->text(), QStringLiteral("a.csv"));
    QCOMPARE(f.window().lblAPListCnt->text(), QStringLiteral("1 APs"));
}

void TestApNamingImport::unreadableFileChangesNothing()
{
    ImportFixture f;
    f.import(f.write(QStringLiteral("a.csv"), "00:00:5E:00:53:01,A\n"));
    const QString folder = f.path(QStringLiteral("folder.csv"));
    QVERIFY(QDir().mkdir(folder));
    const int messages = f.gui().dialogs().messages.size();

    f.import(folder); // exists, but cannot be read as a file
    // The box gets a short message; the log line names the file and then gives a reason.
    QCOMPARE(f.gui().dialogs().messages.mid(messages), QStringList{QStringLiteral("Error accessing file.")});
    QVERIFY(f.gui().log().startsWith(QStringLiteral("Error accessing file folder.csv: ")));
    QCOMPARE(f.rows(), QList<QStringList>{row({"00:00:5E:00:53:01", "A"})});
    QCOMPARE(f.window().lblCSVName->text(), QStringLiteral("a.csv"));
    QCOMPARE(f.window().lblAPListCnt->text(), QStringLiteral("1 APs"));
}

void TestApNamingImport::secondImportReplacesRows()
{
    ImportFixture f;
    f.import(
        f.write(QStringLiteral("a.csv"), "00:00:5E:00:53:01,A\n00:00:5E:00:53:02,B\n00:00:5E:00:53:03,C\n"));
    // A result written into the old rows must not carry over into the new import.
    f.window().listAP->setCell(0, 10, QStringLiteral("OK!"));
    f.import(f.write(QStringLiteral("b.csv"), "00:00:5E:00:53:04,D\n"));
    QCOMPARE(f.rows(), QList<QStringList>{row({"00:00:5E:00:53:04", "D"})});
    QCOMPARE(f.window().lblCSVName->text(), QStringLiteral("b.csv"));
    QCOMPARE(f.window().lblAPListCnt->text(), QStringLiteral("1 APs"));
}

void TestApNamingImport::fileWithoutApsShowsEmptyTable()
{
    ImportFixture f;
    f.import(f.write(QStringLiteral("a.csv"), "00:00:5E:00:53:01,A\n"));
    f.window().btnGO->setEnabled(true);
    f.window().btnCSVImport->setFocus();
    // A header-only file still makes the table visible and empty, and moves focus to GO!.
    f.import(f.write(QStringLiteral("header.csv"), (Header + QStringLiteral("\r\n")).toUtf8()));
    QCOMPARE(f.window().listAP->rowCount(), 0);
    QCOMPARE(f.window().lblCSVName->text(), QStringLiteral("header.csv"));
    QCOMPARE(f.window().lblAPListCnt->text(), QStringLiteral("0 APs"));
    QVERIFY(f.window().listAP->isVisibleTo(f.window().listAP->parentWidget()));
    QCOMPARE(f.window().focusWidget(), f.window().btnGO);

    // An empty file is accepted the same way and shows "0 APs".
    f.import(f.write(QStringLiteral("empty.csv"), QByteArray()));
    QCOMPARE(f.window().lblCSVName->text(), QStringLiteral("empty.csv"));
    QCOMPARE(f.window().lblAPListCnt->text(), QStringLiteral("0 APs"));
}

void TestApNamingImport::openQuoteAndWindows1252File()
{
    ImportFixture f;
    // As a spreadsheet on Western Windows saves it, with a quote left open on line 2.
    const QByteArray content = Header.toLatin1() + "\r\n00:00:5E:00:53:01,\"Lobby,Caf\xE9\r\n"
                                                   "00:00:5E:00:53:02,B\x9C"
                                                   "uf,\x80 desk\r\n"
                                                   "00:00:5E:00:53:03,C\r\n";
    f.import(f.write(QStringLiteral("broken.csv"), content));

    // The unclosed quote is kept as an ordinary character, so "Lobby and Café split at the comma
    // into two cells.
    QCOMPARE(f.rows(), (QList<QStringList>{row({"00:00:5E:00:53:01", "\"Lobby", "Café"}),
                                           row({"00:00:5E:00:53:02", "Bœuf", "€ desk"}),
                                           row({"00:00:5E:00:53:03", "C"})}));
    QCOMPARE(f.window().lblAPListCnt->text(), QStringLiteral("3 APs"));
    // Each repair is reported once: the encoding for the whole file, the open quote with its line
    // number.
    QCOMPARE(f.gui().log(),
             QStringLiteral("broken.csv is not valid UTF-8; it was read as Windows-1252.\n"
                            "Line 2 of broken.csv: a quote is not closed on its line; it was read as an "
                            "ordinary character.\n"));
}

void TestApNamingImport::sameRowsWhateverTheLineEnds_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR") << QByteArray("\r");
}

void TestApNamingImport::sameRowsWhateverTheLineEnds()
{
    QFETCH(QByteArray, lineEnd);
    ImportFixture f;
    // One line end is used throughout and doubled once to make a blank line. Each AP has a channel
    // with an empty width, which the import fills with 20.
    const QByteArray content = Header.toUtf8() + lineEnd +
                               "\"00:00:5E:00:53:01\",\"A\",\"\",\"\",\"\",\"\",\"\",\"11\"" + lineEnd +
                               lineEnd + "00:00:5E:00:53:02,B,,,,,,,,44" + lineEnd;
    f.import(f.write(QStringLiteral("a.csv"), content));
    QCOMPARE(f.rows(),
             (QList<QStringList>{row({"00:00:5E:00:53:01", "A", "", "", "", "", "20", "11"}),
                                 row({"00:00:5E:00:53:02", "B", "", "", "", "", "", "", "20", "44"})}));
    QCOMPARE(f.window().lblAPListCnt->text(), QStringLiteral("2 APs"));
}

void TestApNamingImport::tenThousandRows()
{
    ImportFixture f;
    QByteArray content = Header.toUtf8() + "\r\n";
    for (int i = 0; i < 10000; ++i) {
        // MACs run from 00:00:5E:00:00:00 up, built from i / 256 and i % 256 in two hex digits: i
        // = 9999 gives 27 and 0F.
        const QByteArray mac = QStringLiteral("00:00:5E:00:%1:%2")
                                   .arg(i / 256, 2, 16, QLatin1Char('0'))
                                   .arg(i % 256, 2, 16, QLatin1Char('0'))
                                   .toLatin1();
        // Each line ends with a comma before CR LF, so the parser also meets an empty sixteenth
        // field.
        content += "\"" + mac + "\",\"AP-" + QByteArray::number(i) +
                   "\",\"Main entrance\",\"Level "
                   "1\",\"-33.8688\",\"151.2093\",\"\",\"6\",\"\",\"36\",\"S\",\"Connect\","
                   "\"M1\",\"Dynamic\",\"192.0.2.10\",\r\n";
    }
    const QString path = f.write(QStringLiteral("big.csv"), content);
    f.import(path);
    QElapsedTimer timer; // the second import also replaces 10,000 shown rows
    timer.start();
    f.import(path);
    // The time is only logged, not asserted.
    qInfo("10000 rows imported in %lld ms", timer.elapsed());
    QCOMPARE(f.window().listAP->rowCount(), 10000);
    QCOMPARE(f.window().lblAPListCnt->text(), QStringLiteral("10000 APs"));
    QCOMPARE(f.window().listAP->cell(9999, 1), QStringLiteral("AP-9999"));
    // Column 8 was empty in the file and shows 20 because column 9 holds channel 36.
    QCOMPARE(f.window().listAP->cell(9999, 8), QStringLiteral("20"));
}

void TestApNamingImport::columnsShareOneWidth()
{
    GuiFixture f;
    ListBox* table = f.window().listAP;
    QCOMPARE(table->columnCount(), 11);
    // 577 / 11 + 20 = 72.45 for every column, "Result" too.
    for (int column = 0; column < 11; ++column)
        QCOMPARE(table->columnWidth(column), 72);
    // The table grows wider than 577 while every width stays 72, so growing the window does not
    // change the column widths.
    f.resizeContent(900, 700);
    QVERIFY(table->width() > 577);
    for (int column = 0; column < 11; ++column)
        QCOMPARE(table->columnWidth(column), 72);
}

QTEST_MAIN(TestApNamingImport)
#include "test_apnamingimport.moc"
