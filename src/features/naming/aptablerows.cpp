#include "features/naming/aptablerows.h"

#include "features/csv.h"

namespace ApTable {

namespace {

// The channel a cell names, as the width default reads it: a text that is no number reads as 0.
double channelNumber(const QString& cell)
{
    bool ok = false;
    const double value = cell.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

void fillDefaultWidth(QStringList& row, int widthColumn, int channelColumn, double above, double below)
{
    if (!row.at(widthColumn).trimmed().isEmpty())
        return;
    const double channel = channelNumber(row.at(channelColumn));
    if (channel > above && channel < below)
        row[widthColumn] = DefaultWidth;
}

} // namespace

QStringList rowFromRecord(const QStringList& record)
{
    if (record.isEmpty() || Csv::isBlank(record))
        return {};
    const QString mac = macAddressOf(record.at(0));
    if (mac.isEmpty())
        return {};

    QStringList row;
    row.reserve(ColumnCount);
    row.append(mac);
    for (int column = 1; column < Result; ++column)
        row.append(column < record.size() ? record.at(column) : QString());
    row.append(QString()); // "Result": whatever the file holds there (the serial number) is dropped

    fillDefaultWidth(row, Width24, Channel24, 0, 15);
    fillDefaultWidth(row, Width50, Channel50, 30, 200);
    return row;
}

QList<QStringList> rowsFromCsvText(const QString& text)
{
    return rowsFromRecords(Csv::parse(text));
}

QList<QStringList> rowsFromRecords(const QList<QStringList>& records)
{
    QList<QStringList> rows;
    rows.reserve(records.size());
    for (const QStringList& record : records) {
        QStringList row = rowFromRecord(record);
        if (!row.isEmpty())
            rows.append(std::move(row));
    }
    return rows;
}

} // namespace ApTable
