#include "features/csv.h"

#include <QRegularExpression>

namespace Csv {

QList<QStringList> parse(const QString& text)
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

    bool fieldStarted = false; // a quoted field is read to its closing quote
    while (i < n) {
        const QChar c = text.at(i);
        if (!fieldStarted && c == QLatin1Char('"')) {
            // Quoted field: up to the closing quote; a doubled quote is one quote.
            ++i;
            while (i < n) {
                const QChar q = text.at(i);
                if (q == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        field.append(QLatin1Char('"'));
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.append(q);
                ++i;
            }
            fieldStarted = true;
            continue;
        }
        if (c == QLatin1Char(',')) {
            record.append(field);
            field.clear();
            fieldStarted = false;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            record.append(field);
            records.append(record);
            record.clear();
            field.clear();
            fieldStarted = false;
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++i;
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
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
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
    static const QRegularExpression mac(QStringLiteral("^([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}$"));
    QString text = field.trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return mac.match(text).hasMatch() ? text : QString();
}
