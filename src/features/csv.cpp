#include "features/csv.h"

#include <QRegularExpression>

namespace Csv {

namespace {

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The index just past the line end that begins at i; CR LF is one line end.
int pastLineEnd(const QString& text, int i)
{
    if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
        return i + 2;
    return i + 1;
}

// Whether the line that begins at i has a MAC address for its first field.
bool startsNewAp(const QString& text, int i)
{
    int end = i;
    while (end < text.size() && text.at(end) != QLatin1Char(',') && !isLineEnd(text.at(end)))
        ++end;
    return isMacAddress(text.mid(i, end - i));
}

// Reads the quoted field whose opening quote is at open into field, a doubled quote giving one
// quote. Returns the index after the closing quote and adds the line ends passed to lineEnds; or
// -1 when the quote is still open at the end of the text or at a line that starts a new AP, so
// that one broken field never takes in the APs after it.
int readQuoted(const QString& text, int open, QString& field, int& lineEnds)
{
    const int n = text.size();
    int i = open + 1;
    while (i < n) {
        const QChar q = text.at(i);
        if (q == QLatin1Char('"')) {
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                field.append(QLatin1Char('"'));
                i += 2;
                continue;
            }
            return i + 1;
        }
        if (isLineEnd(q)) {
            const int next = pastLineEnd(text, i);
            if (startsNewAp(text, next))
                return -1;
            field.append(QStringView(text).mid(i, next - i));
            ++lineEnds;
            i = next;
            continue;
        }
        field.append(q);
        ++i;
    }
    return -1;
}

} // namespace

QList<QStringList> parse(const QString& text, QList<int>* openQuoteLines)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    int i = 0;
    const int n = text.size();
    if (n > 0 && text.at(0) == QChar(0xFEFF))
        i = 1;
    if (i >= n)
        return records;

    int line = 1;
    bool fieldStarted = false; // a quote opens a quoted field only as the field's first character
    while (i < n) {
        const QChar c = text.at(i);
        if (!fieldStarted && c == QLatin1Char('"')) {
            QString quoted;
            int lineEnds = 0;
            const int next = readQuoted(text, i, quoted, lineEnds);
            fieldStarted = true;
            if (next >= 0) {
                field = quoted;
                line += lineEnds;
                i = next;
                continue;
            }
            if (openQuoteLines && (openQuoteLines->isEmpty() || openQuoteLines->last() != line))
                openQuoteLines->append(line);
            field.append(c);
            ++i;
            continue;
        }
        if (c == QLatin1Char(',')) {
            record.append(field);
            field.clear();
            fieldStarted = false;
            ++i;
            continue;
        }
        if (isLineEnd(c)) {
            record.append(field);
            records.append(record);
            record.clear();
            field.clear();
            fieldStarted = false;
            ++line;
            i = pastLineEnd(text, i);
            continue;
        }
        field.append(c);
        fieldStarted = true;
        ++i;
    }
    // A last line without a line end is a record too; a line end at the very end adds none.
    if (fieldStarted || !record.isEmpty() || !field.isEmpty()) {
        record.append(field);
        records.append(record);
    }
    return records;
}

QString quote(const QString& field)
{
    QString quoted;
    quoted.reserve(field.size() + 2);
    appendQuoted(quoted, field);
    return quoted;
}

void appendQuoted(QString& out, const QString& field)
{
    out += QLatin1Char('"');
    qsizetype from = 0;
    for (qsizetype at = field.indexOf(QLatin1Char('"')); at >= 0;
         at = field.indexOf(QLatin1Char('"'), from)) {
        out += QStringView(field).sliced(from, at + 1 - from);
        out += QLatin1Char('"');
        from = at + 1;
    }
    out += QStringView(field).sliced(from);
    out += QLatin1Char('"');
}

QString line(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted.append(quote(field));
    return quoted.join(QLatin1Char(',')) + LineEnd;
}

bool isBlank(const QStringList& record)
{
    for (const QString& field : record) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace Csv

QString macAddressOf(const QString& field)
{
    // Anchored at the very end: "$" would also pass a line feed before the end, which a quoted cell
    // may hold.
    static const QRegularExpression mac(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}")));
    QString text = field.trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return mac.match(text).hasMatch() ? text : QString();
}
