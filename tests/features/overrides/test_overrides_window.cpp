/*
 * Drives the overrides window of Pellix through GuiFixture. The tests cover CSV import into
 * listorideAP, the option list that keeps AppVars::arrorideURL in step with its boxes, the delete
 * keys on the AP list, and GO with no rows. Every test function except the data one builds its own
 * GuiFixture. Files come from writeFile in the shared temporary directory, and import answers the
 * open-file dialog from a queue. Log text and dialog messages are snapshotted before an action, so
 * each check covers only what that action added.
 */
#include "app/appvars.h"
#include "guifixture.h"
#include "ui/listbox.h"
#include "ui/wrapper_cv.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TestOverridesWindow : public QObject
{
    Q_OBJECT
private slots:
    void importFillsList();
    void importReplacesEarlierRows();
    void importLeavesListOnCancelMissingOrUnreadable();
    void importOpenQuoteAndWindows1252File();
    void optionTicksLogTheChosenKeys();
    void optionListKeysChangeNothing();
    void deleteKeysRemoveSelectedRows_data();
    void deleteKeysRemoveSelectedRows();
    void emptyListLogsAndEnds();

private:
    QString writeFile(const QString& name, const QByteArray& content);
    // Shared by every test of the run, so files written by one test stay on disk for the next.
    // Writing the same name again overwrites it.
    QTemporaryDir m_dir;
};

namespace {
// MacA is lower case and MacB is upper case, and the import checks expect each back exactly as
// written.
const QString MacA = QStringLiteral("02:1a:2b:3c:4d:5e");
const QString MacB = QStringLiteral("02:1A:2B:3C:4D:5F");
const QString MacC = QStringLiteral("0A:00:00:00:00:01");
const QString MacD = QStringLiteral("0A:00:00:00:00:02");

// Reads the text of column c for every row, top to bottom. A list with no rows gives an empty
// QStringList.
QStringList column(const ListBox* list, int c)
{
    QStringList cells;
    for (int row = 0; row < list->rowCount(); ++row)
        cells << list->cell(row, c);
    return cells;
}

// Queues one answer for the next open-file dialog, then runs the button's action directly. When
// nothing is queued, the dialog counts as cancelled.
void import(GuiFixture& f, const QString& path)
{
    f.dialogs().openFileAnswers.enqueue(path);
    f.window().btnorideCSVImport_Action();
}
} // namespace

// Writes raw bytes so a test controls the exact encoding and line breaks. qFatal stops the whole
// run, so no test goes on with a file that is absent or short.
QString TestOverridesWindow::writeFile(const QString& name, const QByteArray& content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestOverridesWindow::importFillsList()
{
    GuiFixture f;
    Pellix& w = f.window();
    // A quoted header, a quoted row with a name, a blank line and an unquoted MAC. Only the two
    // MAC fields become rows, and the "x" name is not copied into column 1.
    const QString path =
        writeFile(QStringLiteral("aps.csv"),
                  ("\"MAC\",\"Name\"\r\n\"" + MacA + "\",\"x\"\r\n\r\n" + MacB + "\r\n").toUtf8());
    // A valid UTF-8 file with a plain header must add nothing to the log.
    const QString logBefore = f.log();
    import(f, path);
    QCOMPARE(column(w.listorideAP, 0), (QStringList{MacA, MacB}));
    QCOMPARE(column(w.listorideAP, 1), (QStringList{QString(), QString()}));
    QCOMPARE(w.lblorideCSVName->text(), QStringLiteral("aps.csv"));
    QCOMPARE(w.lblorideAPListCnt->text(), QStringLiteral("2 APs"));
    QVERIFY(!w.listorideAP->isHidden());
    QCOMPARE(f.log(), logBefore);
    QVERIFY(f.dialogs().messages.size() == 1); // only the start-up note

    import(f, writeFile(QStringLiteral("none.csv"), "\"MAC\"\r\n"));
    QCOMPARE(w.listorideAP->rowCount(), 0);
    QCOMPARE(w.lblorideAPListCnt->text(), QStringLiteral("0 APs"));
    QCOMPARE(w.lblorideCSVName->text(), QStringLiteral("none.csv"));
}

void TestOverridesWindow::importReplacesEarlierRows()
{
    GuiFixture f;
    Pellix& w = f.window();
    // A single MAC with no line break at all still makes one row.
    const QString path = writeFile(QStringLiteral("one.csv"), MacC.toUtf8());
    import(f, path);
    // Hand-filled cells in columns 1 and 2 must be wiped when the same file is imported again.
    w.listorideAP->setCell(0, 1, QStringLiteral("login, "));
    w.listorideAP->setCell(0, 2, QStringLiteral("syslog (x), "));
    import(f, path);
    QCOMPARE(column(w.listorideAP, 0), QStringList{MacC});
    QCOMPARE(column(w.listorideAP, 1), QStringList{QString()});
    QCOMPARE(column(w.listorideAP, 2), QStringList{QString()});
    QCOMPARE(w.lblorideAPListCnt->text(), QStringLiteral("1 APs"));
}

void TestOverridesWindow::importLeavesListOnCancelMissingOrUnreadable()
{
    GuiFixture f;
    Pellix& w = f.window();
    import(f, writeFile(QStringLiteral("first.csv"), (MacA + "\n" + MacB).toUtf8()));
    // Checks that the rows, file name and count from first.csv all survive the imports below.
    const auto unchanged = [&] {
        return column(w.listorideAP, 0) == QStringList{MacA, MacB} &&
               w.lblorideCSVName->text() == QLatin1String("first.csv") &&
               w.lblorideAPListCnt->text() == QLatin1String("2 APs");
    };

    w.btnorideCSVImport_Action(); // nothing scripted: the dialog is cancelled
    QVERIFY(unchanged());
    import(f, m_dir.filePath(QStringLiteral("missing.csv")));
    QVERIFY(unchanged());
    QCOMPARE(f.dialogs().messages.size(), 1);

    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.csv"))); // exists, cannot be read as a file
    import(f, m_dir.filePath(QStringLiteral("folder.csv")));
    QVERIFY(unchanged());
    // A directory that exists but cannot be read as a file both shows this message and logs the
    // file name.
    QCOMPARE(f.dialogs().messages.last(), QStringLiteral("Error accessing file."));
    QVERIFY(f.log().contains(QStringLiteral("Error accessing file folder.csv")));
}

void TestOverridesWindow::importOpenQuoteAndWindows1252File()
{
    GuiFixture f;
    Pellix& w = f.window();
    // The quote before the first MAC is never closed. It stays in that field, which the MAC rule
    // then does not take, and no longer swallows the two AP lines after it.
    const QString path =
        writeFile(QStringLiteral("aps.csv"), "\"" + MacA.toLatin1() + ",x\r\n" + MacB.toLatin1() +
                                                 ",Caf\xE9\r\n" + MacC.toLatin1() + "\r\n");
    const QString logBefore = f.log();
    import(f, path);
    // MacA is dropped because its field still starts with the unclosed quote.
    QCOMPARE(column(w.listorideAP, 0), (QStringList{MacB, MacC}));
    QCOMPARE(w.lblorideAPListCnt->text(), QStringLiteral("2 APs"));
    QCOMPARE(f.log().mid(logBefore.size()),
             QStringLiteral("aps.csv is not valid UTF-8; it was read as Windows-1252.\n"
                            "Line 1 of aps.csv: a quote is not closed on its line; it was read as an "
                            "ordinary character.\n"));
}

void TestOverridesWindow::optionTicksLogTheChosenKeys()
{
    GuiFixture f;
    Pellix& w = f.window();
    ListBox* options = w.listorideOptions;
    // The full key list that the 18 option rows start from, all ticked.
    const QStringList all = AppVars::arrorideURLList;
    QCOMPARE(options->rowCount(), 18);
    // The log ends in a newline, so the last section is empty and the line before it is the
    // newest. The newline is added back for the comparisons.
    const auto lastLine = [&] { return f.log().section(QLatin1Char('\n'), -2, -2) + QLatin1Char('\n'); };
    // A user's click on a box: the list raises its cell action.
    const auto click = [&](int row, bool checked) {
        options->item(row, 1)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    };

    // Row 0 carries the key "login", which is first in the full list.
    click(0, false);
    QCOMPARE(AppVars::arrorideURL, all.mid(1));
    // The number in brackets is one less than the count of keys: 17 keys give (16), and no keys
    // give (-1) further down. Every key is followed by a comma.
    QCOMPARE(lastLine(), "List Array: (16)" + all.mid(1).join(QLatin1Char(',')) + ",\n");

    click(0, true);
    // Ticking again appends the key at the end instead of restoring its old place.
    QCOMPARE(AppVars::arrorideURL, all.mid(1) + QStringList{QStringLiteral("login")});
    QVERIFY(lastLine().startsWith(QStringLiteral("List Array: (17)syslog,")));
    QVERIFY(lastLine().endsWith(QStringLiteral("meshOptions,login,\n")));

    // The repeated key: either row takes out the first of its two entries.
    click(16, false);
    QCOMPARE(AppVars::arrorideURL.count(QStringLiteral("channelEvaluationInterval")), 1);
    // This index pins which of the two repeated entries was removed.
    QCOMPARE(AppVars::arrorideURL.indexOf(QStringLiteral("autoChannelSelection24")), 11);

    // Unticks every box that is still ticked, leaving no keys.
    for (int row = 0; row < options->rowCount(); ++row) {
        if (options->cellCheck(row, 1))
            click(row, false);
    }
    QVERIFY(AppVars::arrorideURL.isEmpty());
    QCOMPARE(lastLine(), QStringLiteral("List Array: (-1)\n"));

    const QString logBefore = f.log();
    // A cell action on column 0, which is not the check column, neither logs nor changes the keys.
    w.listorideOptions_CellAction(options, 3, 0);
    QCOMPARE(f.log(), logBefore);
    QVERIFY(AppVars::arrorideURL.isEmpty());
}

void TestOverridesWindow::optionListKeysChangeNothing()
{
    GuiFixture f;
    ListBox* options = f.window().listorideOptions;
    // Cell (2,1) is a check box, so Space on it would toggle it if keys were handled.
    options->setCurrentCell(2, 1);
    const QString logBefore = f.log();
    for (int key : {int(Qt::Key_Space), int(Qt::Key_Delete), int(Qt::Key_Backspace), int(Qt::Key_A)})
        QTest::keyClick(options, Qt::Key(key));
    QCOMPARE(options->rowCount(), 18);
    // The box is still ticked and all 18 rows remain after the key presses.
    QVERIFY(options->cellCheck(2, 1));
    QCOMPARE(AppVars::arrorideURL, AppVars::arrorideURLList);
    QCOMPARE(f.log(), logBefore);
}

// Each row gives the key pressed, the rows selected before it, and the MACs left in column 0
// afterwards.
void TestOverridesWindow::deleteKeysRemoveSelectedRows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("remaining");

    QTest::newRow("delete, rows apart") << int(Qt::Key_Delete) << QList<int>{0, 2} << QStringList{MacB, MacD};
    QTest::newRow("backspace, rows apart")
        << int(Qt::Key_Backspace) << QList<int>{0, 2} << QStringList{MacB, MacD};
    QTest::newRow("delete, none selected")
        << int(Qt::Key_Delete) << QList<int>{} << QStringList{MacA, MacB, MacC, MacD};
    QTest::newRow("delete, all selected") << int(Qt::Key_Delete) << QList<int>{0, 1, 2, 3} << QStringList{};
    // Any other key removes nothing and leaves the cleared count label empty.
    QTest::newRow("other key") << int(Qt::Key_X) << QList<int>{0, 2} << QStringList{MacA, MacB, MacC, MacD};
}

void TestOverridesWindow::deleteKeysRemoveSelectedRows()
{
    QFETCH(int, key);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, remaining);
    GuiFixture f;
    Pellix& w = f.window();
    import(f, writeFile(QStringLiteral("four.csv"), QStringList{MacA, MacB, MacC, MacD}.join('\n').toUtf8()));
    // Row 2 gets text in another column, so a row with content is removed just like an empty one.
    w.listorideAP->setCell(2, 1, QStringLiteral("login, "));
    // Starts from no selection so only the rows named in the data are selected. Each selects its
    // whole row.
    w.listorideAP->clearSelection();
    for (int row : selected)
        w.listorideAP->selectionModel()->select(w.listorideAP->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Clearing the label proves that a deletion writes the count again, even when no row is
    // removed.
    w.lblorideAPListCnt->clear();
    QTest::keyClick(w.listorideAP, Qt::Key(key));
    QCOMPARE(column(w.listorideAP, 0), remaining);
    QCOMPARE(w.lblorideAPListCnt->text(),
             key == Qt::Key_X ? QString() : QString::number(remaining.size()) + QStringLiteral(" APs"));
}

void TestOverridesWindow::emptyListLogsAndEnds()
{
    GuiFixture f;
    Pellix& w = f.window();
    // A session cookie is set so the check below can show that an empty run leaves it in place on
    // CV.
    AppVars::CVCookie = QStringLiteral("session=abc");
    w.popZone->setEnabled(true); // as a log-in leaves it
    w.btnorideGO->setEnabled(true);
    const QString logBefore = f.log();
    // GO with no rows only logs the notice and the closing "--" line.
    w.btnorideGO_Action();
    QCOMPARE(f.log().mid(logBefore.size()),
             QStringLiteral("No APs to import!  Please select a CSV file.\n--\n"));
    QVERIFY(w.btnorideGO->isEnabled());
    // The progress bar never appears and the button stays enabled, so the user can pick a file and
    // retry.
    QVERIFY(!w.progBar->isVisible());
    QCOMPARE(w.CV->requestHeader("Cookie"), QByteArray("session=abc"));
}

QTEST_MAIN(TestOverridesWindow)
#include "test_overrides_window.moc"
