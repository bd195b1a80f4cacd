/*
 * Implements ListBox on top of QTableWidget. Code fills rows through addRow, setCell and
 * setCellCheckBox with the table's signals blocked. User input goes to the layout's std::function
 * hooks, and any hook can claim an event by returning true. Header clicks drive a sort that the
 * list keeps itself: it takes the items out and puts them back in the new order, rather than using
 * the view's sorting. Each check-box item stores the check state last seen, so itemChanged can
 * tell a user's click from a change made in code.
 */
#include "ui/listbox.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <numeric>

namespace {
// The check state a cell had when the tool last set or saw it, to tell a user's click from code.
constexpr int KnownCheckRole = Qt::UserRole + 100;
} // namespace

ListBox::ListBox(QWidget* parent) : QTableWidget(parent)
{
    // With the view's own sorting off, a header click reaches only headerClicked, and inserted
    // rows stay where addRow puts them.
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListBox::headerClicked);
    connect(this, &QTableWidget::itemChanged, this, &ListBox::itemChangedByUser);
}

void ListBox::setHeadings(const QStringList& headings)
{
    setColumnCount(headings.size());
    setHorizontalHeaderLabels(headings);
}

int ListBox::addRow(const QStringList& cells)
{
    const int row = rowCount();
    const QSignalBlocker blocker(this);
    insertRow(row);
    // Cells past columnCount are dropped. For example, three cells given to a two-column list keep
    // only the first two.
    for (int column = 0; column < cells.size() && column < columnCount(); ++column)
        setItem(row, column, new QTableWidgetItem(cells.at(column)));
    m_lastAddedRow = row;
    return row;
}

QString ListBox::cell(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void ListBox::setCell(int row, int column, const QString& text)
{
    const QSignalBlocker blocker(this);
    QTableWidgetItem* it = item(row, column);
    if (it)
        it->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void ListBox::setCellCheckBox(int row, int column, bool checked)
{
    const QSignalBlocker blocker(this);
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem();
        setItem(row, column, it);
    }
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    // This records the state before setting it, so the itemChanged that the change could cause
    // finds them equal and emits nothing, even without the blocker.
    it->setData(KnownCheckRole, int(state));
    it->setCheckState(state);
}

bool ListBox::cellCheck(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    return it && it->checkState() == Qt::Checked;
}

void ListBox::itemChangedByUser(QTableWidgetItem* it)
{
    if (!(it->flags() & Qt::ItemIsUserCheckable))
        return;
    const int state = int(it->checkState());
    // Equal means the check state did not change, for example when only the text changed. If the
    // user checks a cell stored as 0 (Unchecked), the new state is 2 (Checked), which is recorded
    // and reported.
    if (it->data(KnownCheckRole).toInt() == state)
        return;
    it->setData(KnownCheckRole, state);
    emit cellAction(it->row(), it->column());
}

void ListBox::removeSelectedRows()
{
    // Going from the last row up means removing a row never shifts the rows still to be tested.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (selectionModel()->isRowSelected(row, QModelIndex()))
            removeRow(row);
    }
}

int ListBox::columnSortDirection(int column) const
{
    return m_sortDirections.value(column, 0);
}

void ListBox::setColumnSortDirection(int column, int direction)
{
    m_sortDirections.insert(column, direction);
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    QString key = event->text();
    // Delete and Backspace are reported as characters 127 and 8, so the handlers match those
    // codes.
    if (event->key() == Qt::Key_Delete)
        key = QString(QChar(127));
    else if (event->key() == Qt::Key_Backspace)
        key = QString(QChar(8));
    if (onKeyDown && onKeyDown(key)) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ListBox::headerClicked(int column)
{
    if (onHeaderPressed && onHeaderPressed(column))
        return;
    // The list's own handling: sort by the clicked column, reversing on a second click.
    int direction = columnSortDirection(column);
    // The first click on column 2 sets direction 1, and a second click reverses it to -1. Clicking
    // another column keeps that column's stored direction, or sets 1 if it has none.
    if (m_sortedColumn == column && direction != 0)
        direction = -direction;
    else if (direction == 0)
        direction = 1;
    m_sortedColumn = column;
    setColumnSortDirection(column, direction);
    sort();
}

int ListBox::compareCells(int row1, int row2, int column)
{
    int result = 0;
    if (onCompareRows && onCompareRows(row1, row2, column, result))
        return result;
    return QString::compare(cell(row1, column), cell(row2, column));
}

void ListBox::sort()
{
    const int column = m_sortedColumn;
    const int direction = columnSortDirection(column);
    if (column < 0 || column >= columnCount() || direction == 0 || rowCount() < 2)
        return;
    QVector<int> order(rowCount());
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps rows that compare equal in their current order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = compareCells(a, b, column);
        return direction > 0 ? c < 0 : c > 0;
    });
    QVector<QVector<QTableWidgetItem*>> rows;
    rows.reserve(order.size());
    for (int row : order) {
        QVector<QTableWidgetItem*> items;
        for (int c = 0; c < columnCount(); ++c)
            items.append(takeItem(row, c));
        rows.append(items);
    }
    const QSignalBlocker blocker(this);
    for (int row = 0; row < rows.size(); ++row) {
        for (int c = 0; c < columnCount(); ++c)
            setItem(row, c, rows[row][c]);
    }
}

void ListBox::raiseOpen()
{
    if (onOpen)
        onOpen();
}
