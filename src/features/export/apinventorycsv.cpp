/*
 * Builds the AP inventory file as one UTF-8 byte array. Csv::line writes the header line, and each
 * row's cells follow in header order through Csv::appendQuoted, each closed by a comma. The text
 * goes into a buffer reserved once for the whole file. suggestedExportFileName only forms a file
 * name and shares nothing with the writer.
 */
#include "features/export/apinventorycsv.h"

#include "features/csv.h"

#include <QStringList>

namespace {

// Cells appended in apInventoryCsv must keep this order, including an empty width column just
// before each channel column.
const QStringList& headerNames()
{
    static const QStringList names{
        QStringLiteral("MAC"),       QStringLiteral("Name"),        QStringLiteral("Description"),
        QStringLiteral("Location"),  QStringLiteral("GPSLatitude"), QStringLiteral("GPSLongitude"),
        QStringLiteral("24Width"),   QStringLiteral("24Channel"),   QStringLiteral("50Width"),
        QStringLiteral("50Channel"), QStringLiteral("Serial"),      QStringLiteral("Status"),
        QStringLiteral("Model"),     QStringLiteral("IPType"),      QStringLiteral("IPAddress")};
    return names;
}

// Every cell, the last one too, ends with a comma, while the header from Csv::line has none after
// its last name.
void appendCell(QString& text, const QString& value)
{
    Csv::appendQuoted(text, value);
    text += QLatin1Char(',');
}

} // namespace

QString apInventoryHeaderLine()
{
    return Csv::line(headerNames());
}

QByteArray apInventoryCsv(const QVector<ApInventoryRow>& rows)
{
    const QString header = apInventoryHeaderLine();

    // One buffer for the whole file, sized up front: thousands of APs cost one allocation.
    qsizetype size = header.size();
    for (const ApInventoryRow& row : rows) {
        // Each row is estimated as its thirteen values plus 15 × 3 characters for each cell's two
        // quotes and comma, plus the line end. Doubled quotes are not counted, so a value full of
        // quotes only makes the string grow past the reservation.
        size += row.mac.size() + row.name.size() + row.description.size() + row.location.size() +
                row.latitude.size() + row.longitude.size() + row.wifi24Channel.size() +
                row.wifi50Channel.size() + row.serial.size() + row.connectionState.size() + row.model.size() +
                row.ipType.size() + row.ip.size() + 15 * 3 + Csv::LineEnd.size();
    }
    QString text;
    text.reserve(size + 64);

    text += header;
    const QString empty;
    for (const ApInventoryRow& row : rows) {
        appendCell(text, row.mac);
        appendCell(text, row.name);
        appendCell(text, row.description);
        appendCell(text, row.location);
        appendCell(text, row.latitude);
        appendCell(text, row.longitude);
        appendCell(text, empty); // 2.4 GHz width, for the user to fill in
        appendCell(text, row.wifi24Channel);
        appendCell(text, empty); // 5 GHz width, for the user to fill in
        appendCell(text, row.wifi50Channel);
        appendCell(text, row.serial);
        appendCell(text, row.connectionState);
        appendCell(text, row.model);
        appendCell(text, row.ipType);
        appendCell(text, row.ip);
        text += Csv::LineEnd;
    }
    return text.toUtf8();
}

QString suggestedExportFileName(const QString& address, const QString& zoneName)
{
    QString name = QStringLiteral("Pellix-") + address + QLatin1Char('-') + zoneName + QStringLiteral(".csv");
    static const QString rejected = QStringLiteral("<>:\"/\\|?*");
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || rejected.contains(c))
            c = QLatin1Char('_');
    }
    return name;
}
