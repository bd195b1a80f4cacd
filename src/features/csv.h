#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The CSV files the tool writes and reads: UTF-8 without BOM, CR LF line ends, every field
// quoted with embedded quotes doubled. Reading also takes what a spreadsheet may write back.
namespace Csv {

// The line end of written files.
inline const QString LineEnd = QStringLiteral("\r\n");

// Splits text into records of fields. A quoted field may hold commas, doubled quotes and line
// breaks; unquoted fields are taken as they stand; CR LF, LF and CR each end a record; a leading
// byte-order mark is skipped. An empty line gives a record of one empty field.
// A quote that is still open at the end of the text, or at the start of a line whose first field
// is a MAC address, opens no quoted field: it is an ordinary character, and the number of its line
// (1-based, counting every line end of the text) goes to openQuoteLines, once per line, in order.
QList<QStringList> parse(const QString& text, QList<int>* openQuoteLines = nullptr);

// One field as written: between quotes, with each quote inside doubled.
QString quote(const QString& field);
// The same, appended to out, with no text of its own made on the way.
void appendQuoted(QString& out, const QString& field);

// One written line: the fields quoted, joined by commas, closed with CR LF.
QString line(const QStringList& fields);

// A record that holds nothing but white space.
bool isBlank(const QStringList& record);

} // namespace Csv

// The MAC address of a first field: after trimming blanks and one pair of surrounding quotes,
// exactly six pairs of hexadecimal digits joined by colons. Returns that address (case kept),
// or the empty text when the field is not one.
QString macAddressOf(const QString& field);
inline bool isMacAddress(const QString& field)
{
    return !macAddressOf(field).isEmpty();
}
