// The key, row-comparison and header handlers that several list boxes share, driven through the
// list boxes' own events so that each list is seen to act on itself.
#include "guifixture.h"
#include "ui/listbox.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

// Each slot builds a fresh GuiFixture, takes one list box from its window by object name and
// drives it the way a user would, through key presses and header clicks, or by calling the
// window's handler directly, then reads the rows back through column 0.
class TestListHandlers : public QObject
{
    Q_OBJECT
private slots:
    void keyRemovesSelectedRows_data();
    void keyRemovesSelectedRows();
    void keyActsOnlyOnItsOwnList();
    void headerClickSortsByNumber_data();
    void headerClickSortsByNumber();
    void compareRows_data();
    void compareRows();
    void headerPressResetsSortState();

private:
    // Gets a list box by object name and readies it: it gets headings "A" and "B" only when it has
    // no columns yet, so the two-field rows built below have two columns to fill, and it always
    // gets extended selection.
    static ListBox* listNamed(Pellix& window, const QString& name);
    static void fill(ListBox* list, const QList<QStringList>& rows);
    static QStringList columnTexts(ListBox* list, int column);
    static void select(ListBox* list, const QList<int>& rows);
};

ListBox* TestListHandlers::listNamed(Pellix& window, const QString& name)
{
    auto* list = window.findChild<ListBox*>(name);
    if (list->columnCount() == 0)
        list->setHeadings({QStringLiteral("A"), QStringLiteral("B")});
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

void TestListHandlers::fill(ListBox* list, const QList<QStringList>& rows)
{
    for (const QStringList& row : rows)
        list->addRow(row);
}

// Returns one column's text for every row, top to bottom, so a single compare checks both which
// rows remain and their order.
QStringList TestListHandlers::columnTexts(ListBox* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row)
        texts << list->cell(row, column);
    return texts;
}

// Replaces the current selection with whole rows. Clearing first means only the listed rows end up
// selected, and the Rows flag widens each column-0 index to its full row. An empty list leaves
// nothing selected.
void TestListHandlers::select(ListBox* list, const QList<int>& rows)
{
    list->clearSelection();
    for (int row : rows)
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TestListHandlers::keyRemovesSelectedRows_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("left");
    // Only listAP's handler is expected to rewrite this label; for the other lists it must still
    // read "before", the text the test sets.
    QTest::addColumn<QString>("label"); // listAP's count label afterwards

    // The first-column texts that fill() gives each list; a case that removes nothing expects all
    // five back, in this order.
    const QStringList all = {"r0", "r1", "r2", "r3", "r4"};
    for (const char* name : {"listAP", "listChan2", "listChan5", "listZoneSettings"}) {
        const QString list = QString::fromLatin1(name);
        // For listAP the label holds the number of rows left, as "%1 APs". For example, deleting
        // rows 1 and 3 of five leaves r0, r2 and r4, so listAP expects "3 APs" and the other lists
        // expect "before".
        const QString countLabel =
            list == QLatin1String("listAP") ? QStringLiteral("%1 APs") : QStringLiteral("before");
        // Names each data row by list and case, such as "listChan2 backspace", and returns that
        // row so its columns can be streamed in.
        const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s %s", name, what); };
        row("delete rows 1 and 3") << list << QList<int>{1, 3} << int(Qt::Key_Delete)
                                   << QStringList{"r0", "r2", "r4"} << countLabel.arg(3);
        // Backspace removes the selected rows just as Delete does: rows 0, 1 and 4 go, and r2 and
        // r3 stay.
        row("backspace") << list << QList<int>{0, 1, 4} << int(Qt::Key_Backspace) << QStringList{"r2", "r3"}
                         << countLabel.arg(2);
        // With nothing selected, Delete removes no row, yet listAP still rewrites its label, here
        // with the full count of 5.
        row("nothing selected") << list << QList<int>{} << int(Qt::Key_Delete) << all << countLabel.arg(5);
        row("everything") << list << QList<int>{0, 1, 2, 3, 4} << int(Qt::Key_Delete) << QStringList{}
                          << countLabel.arg(0);
        // A key other than Delete or Backspace leaves both the rows and the label alone, so even
        // listAP keeps "before".
        row("other key") << list << QList<int>{1} << int(Qt::Key_A) << all << QStringLiteral("before");
    }
    // Two cases only listAP gets: removing all but one row gives "1 APs", and Return changes
    // nothing.
    QTest::newRow("listAP one row left")
        << "listAP" << QList<int>{0, 2, 3, 4} << int(Qt::Key_Delete) << QStringList{"r1"} << "1 APs";
    QTest::newRow("listAP return") << "listAP" << QList<int>{1} << int(Qt::Key_Return) << all << "before";
}

void TestListHandlers::keyRemovesSelectedRows()
{
    QFETCH(QString, list);
    QFETCH(QList<int>, selected);
    QFETCH(int, key);
    QFETCH(QStringList, left);
    QFETCH(QString, label);

    // A fresh fixture for each data row, so rows deleted in one case don't carry into the next.
    GuiFixture f;
    ListBox* box = listNamed(f.window(), list);
    // Enabled explicitly, because Qt delivers no key events to a disabled widget.
    box->setEnabled(true);
    fill(box, {{"r0", "0"}, {"r1", "1"}, {"r2", "2"}, {"r3", "3"}, {"r4", "4"}});
    // A known text lets the final compare tell whether the handler touched the label at all.
    f.window().lblAPListCnt->setText(QStringLiteral("before"));
    select(box, selected);

    // The key goes to the list itself, so the handler has to act on the widget that received the
    // event.
    QTest::keyClick(box, Qt::Key(key));

    QCOMPARE(columnTexts(box, 0), left);
    QCOMPARE(f.window().lblAPListCnt->text(), label);
}

// Three lists hold the same rows and the same selection; Delete on listChan2 must change listChan2
// alone.
void TestListHandlers::keyActsOnlyOnItsOwnList()
{
    GuiFixture f;
    Pellix& w = f.window();
    ListBox* chan2 = listNamed(w, "listChan2");
    ListBox* chan5 = listNamed(w, "listChan5");
    ListBox* ap = listNamed(w, "listAP");
    chan2->setEnabled(true);
    // Each list gets a start stamp line, one channel row and an end stamp line, and rows 0 and 1
    // are selected in all three.
    for (ListBox* list : {chan2, chan5, ap})
        fill(list, {{"--Started: 1/1/25 9:00 AM--"}, {"6", "2"}, {"--Ended: 1/1/25 9:01 AM--"}});
    w.lblAPListCnt->setText(QStringLiteral("3 APs"));
    for (ListBox* list : {chan2, chan5, ap})
        select(list, {0, 1});

    QTest::keyClick(chan2, Qt::Key_Delete);

    // Removing the start stamp and the channel row from listChan2 leaves only its end stamp.
    QCOMPARE(columnTexts(chan2, 0), QStringList{"--Ended: 1/1/25 9:01 AM--"});
    QCOMPARE(chan5->rowCount(), 3);
    QCOMPARE(ap->rowCount(), 3);
    // listAP was not the list that got the key, so its count label keeps the text set above.
    QCOMPARE(w.lblAPListCnt->text(), QStringLiteral("3 APs"));
}

void TestListHandlers::headerClickSortsByNumber_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("order"); // column 0 after the click

    for (const char* list : {"listChan2", "listChan5", "listZoneSettings"}) {
        // Channels sort as numbers, 1, 6, 11, 100, rather than as text, which would give 1, 100,
        // 11, 6. The one-field "stamp" row reads as 0 and comes first.
        QTest::addRow("%s by channel", list) << list << 0 << QStringList{"stamp", "1", "6", "11", "100"};
        // Sorting column 1 orders rows by count: 2, 9, 12 and 30 put 100, 6, 11 and 1 in that
        // order. The stamp row has no count, which sorts as 0.
        QTest::addRow("%s by count", list) << list << 1 << QStringList{"stamp", "100", "6", "11", "1"};
    }
}

void TestListHandlers::headerClickSortsByNumber()
{
    QFETCH(QString, list);
    QFETCH(int, column);
    QFETCH(QStringList, order);

    GuiFixture f;
    ListBox* box = listNamed(f.window(), list);
    box->setEnabled(true);
    fill(box, {{"11", "12"}, {"1", "30"}, {"stamp"}, {"100", "2"}, {"6", "9"}});
    // The resize gives the header real section sizes, so the computed point lands inside the
    // wanted column.
    box->resize(300, 200);
    QHeaderView* header = box->horizontalHeader();
    // The centre of the column's header section in viewport coordinates, which is where a user
    // would click.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);

    // A second click sorts the same way: the handler clears the sort state before each.
    for (int click = 0; click < 2; ++click) {
        // The click goes to the header's viewport, the widget that receives the header's mouse
        // events.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
        QCOMPARE(columnTexts(box, 0), order);
    }
}

void TestListHandlers::compareRows_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("result");

    // Compared as numbers, 6 comes before 11, although the text "6" sorts after "11".
    QTest::newRow("6 before 11") << "6"
                                 << "11" << 0 << true << -1;
    QTest::newRow("100 after 36") << "100"
                                  << "36" << 1 << true << 1;
    QTest::newRow("same number") << "6"
                                 << "6" << 0 << true << 0;
    // "6" and "6.0" differ as text but both read as 6, so they compare equal.
    QTest::newRow("same number, other text") << "6"
                                             << "6.0" << 1 << true << 0;
    // A stamp line reads as 0, so it ties with "0", and an empty cell reads as 0 as well.
    QTest::newRow("stamp as 0") << "--Ended: 1/1/25 9:01 AM--"
                                << "0" << 0 << true << 0;
    QTest::newRow("empty as 0") << ""
                                << "1" << 1 << true << -1;
    // Only columns 0 and 1 are handled. For any other column the handler returns false and must
    // not write the result.
    QTest::newRow("column 2") << "1"
                              << "2" << 2 << false << 99;
    QTest::newRow("column -1") << "1"
                               << "2" << -1 << false << 99;
}

void TestListHandlers::compareRows()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, column);
    QFETCH(bool, handled);
    QFETCH(int, result);

    GuiFixture f;
    ListBox* box = listNamed(f.window(), "listChan5");
    // Each row holds the same text in both columns, so column 0 and column 1 compare the same
    // values.
    fill(box, {{first, first}, {second, second}});
    // The 99 sentinel survives only when the handler leaves the result unwritten.
    int compared = 99;
    QCOMPARE(f.window().listChan5_CompareRows(box, 0, 1, column, compared), handled);
    QCOMPARE(compared, result);
}

void TestListHandlers::headerPressResetsSortState()
{
    GuiFixture f;
    ListBox* box = listNamed(f.window(), "listZoneSettings");
    fill(box, {{"11"}, {"1"}});
    // Column 1 is marked as sorted in descending order beforehand, so the test can see the press
    // clear both settings.
    box->setSortedColumn(1);
    box->setColumnSortDirection(1, -1);

    // The press is handled with a false return, and the state below shows what it reset.
    QCOMPARE(f.window().listZoneSettings_HeaderPressed(box, 1), false);

    // Afterwards the column has no direction and no column counts as sorted.
    QCOMPARE(box->columnSortDirection(1), 0);
    QCOMPARE(box->sortedColumn(), -1);
    QVERIFY(!box->horizontalHeader()->isHidden());
    // The rows keep their filled order, because the press only clears sort state and sorts nothing
    // itself.
    QCOMPARE(columnTexts(box, 0), QStringList({"11", "1"}));
}

QTEST_MAIN(TestListHandlers)
#include "test_listhandlers.moc"
