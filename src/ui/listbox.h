#pragma once

#include <QTableWidget>

#include <functional>

// A list box: a table whose rows the tool fills, with the events the window's handlers take.
// Sorting is the tool's own (a header click), never the view's built-in sorting.
class ListBox : public QTableWidget
{
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // Handlers bound by the layout. A handler that returns true has handled the event;
    // false leaves it to the list's own handling.
    std::function<bool(const QString& key)> onKeyDown;
    std::function<bool(int row1, int row2, int column, int& result)> onCompareRows;
    std::function<bool(int column)> onHeaderPressed;
    std::function<void()> onOpen;

    void setHeadings(const QStringList& headings);
    // Adds a row at the end with the given cells and returns its index.
    int addRow(const QStringList& cells);
    int lastAddedRow() const { return m_lastAddedRow; }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);

    // Check-box cells. Setting a check from code never raises cellAction.
    void setCellCheckBox(int row, int column, bool checked);
    bool cellCheck(int row, int column) const;

    // Removes every selected row, from the last up.
    void removeSelectedRows();

    // The list's own ordering: -1 for no sorted column; direction 1 ascending, -1 descending, 0 none.
    int sortedColumn() const { return m_sortedColumn; }
    void setSortedColumn(int column) { m_sortedColumn = column; }
    int columnSortDirection(int column) const;
    void setColumnSortDirection(int column, int direction);
    // Orders the rows by the sorted column and its direction, asking onCompareRows first.
    void sort();

    // Run once after the window has created all its controls.
    void raiseOpen();

signals:
    // The user changed a check-box cell.
    void cellAction(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void headerClicked(int column);
    void itemChangedByUser(QTableWidgetItem* item);
    int compareCells(int row1, int row2, int column);

    int m_lastAddedRow = -1;
    int m_sortedColumn = -1;
    QHash<int, int> m_sortDirections;
};
