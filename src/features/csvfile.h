#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// An imported CSV file as the imports read it: its bytes as text, cut into records, with what
// the reading had to repair.
struct CsvFile
{
    QList<QStringList> records;
    // The file was not valid UTF-8 and was read as Windows-1252.
    bool readAsWindows1252 = false;
    // The lines (1-based) whose open quote was read as an ordinary character (see Csv::parse).
    QList<int> openQuoteLines;

    static CsvFile read(const QByteArray& content);

    // One log line per repair, the encoding first, then the lines in file order.
    QStringList notes(const QString& fileName) const;
};

namespace Csv {

// The text of a file's bytes without a leading UTF-8 byte-order mark: UTF-8 when the bytes are
// valid UTF-8, otherwise Windows-1252 (what spreadsheets on Western Windows save), which maps
// every byte, so no replacement character ever stands for an unreadable one.
QString decode(const QByteArray& content, bool* readAsWindows1252 = nullptr);

} // namespace Csv
