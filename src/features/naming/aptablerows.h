#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rows of the AP table as an AP inventory CSV gives them.
namespace ApTable {

enum Column {
    MacAddress = 0,
    Name,
    Description,
    Location,
    Latitude,
    Longitude,
    Width24,
    Channel24,
    Width50,
    Channel50,
    Result,
    ColumnCount
};

// The width a radio gets when its width is left blank and its channel lies in the radio's range.
inline const QString DefaultWidth = QStringLiteral("20");

// The table row of one CSV record: the cells by position, the MAC address as the test found
// it, an empty "Result" and the default widths filled in. Empty when the record describes no AP
// (blank, or a first field that is not a MAC address).
QStringList rowFromRecord(const QStringList& record);

// Every row of a CSV file's text, in file order.
QList<QStringList> rowsFromCsvText(const QString& text);
// Every row of a CSV file's records, in file order.
QList<QStringList> rowsFromRecords(const QList<QStringList>& records);

} // namespace ApTable
