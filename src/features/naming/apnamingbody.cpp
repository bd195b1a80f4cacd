/*
 * Turns one AP table row into the JSON text of its naming PATCH, or into the reason the row is
 * refused. apNamingBody reads the cells by their ApTable column positions and appends each
 * optional member only when its cells hold something. Radio pairs go to appendRadio, which checks
 * that the width and channel are whole numbers. The first bad cell sets the error, and the whole
 * body is then dropped.
 */
#include "features/naming/apnamingbody.h"

#include "controller/jsontext.h"
#include "features/naming/aptablerows.h"

#include <QRegularExpression>

namespace {

QString cellAt(const QStringList& cells, int column)
{
    // Missing trailing cells read as empty, so a short row is treated like one whose last cells
    // are blank.
    return column < cells.size() ? cells.at(column) : QString();
}

// A pair counts as filled in when its two trimmed texts together are longer than minLength:
// a lone width or a lone short channel is taken as left blank.
bool pairFilled(const QString& first, const QString& second, int minLength)
{
    // With minLength 2, a lone width "20" gives 2, which is not over 2, so the pair counts as
    // blank, while "20" and "6" give 3 and count. With 3 for the 5 GHz radio, a lone "149" also
    // counts as blank.
    return first.trimmed().size() + second.trimmed().size() > minLength;
}

// The whole number a cell holds, written as JSON; empty when the cell holds none.
QString wholeNumber(const QString& cell)
{
    // The pattern is anchored, so the whole trimmed text must be an optional minus followed by
    // digits; "20.0" or "20 MHz" give no match.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+")));
    const QString text = cell.trimmed();
    if (!digits.match(text).hasMatch())
        return QString();
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt fails on a digit run too long for an int, so that cell also counts as no whole number.
    // Printing the value again drops leading zeros: "036" is sent as 36.
    return ok ? QString::number(value) : QString();
}

// These headings are indexed by ApTable column, so their order must follow the Column enum for an
// error to name the right heading.
const char* const ColumnHeadings[] = {"MAC Address",
                                      "Name",
                                      "Description",
                                      "Location",
                                      "Latitude",
                                      "Longitude",
                                      "Static Width (2.4G)",
                                      "Static Channel (2.4G)",
                                      "Static Width (5G)",
                                      "Static Channel (5G)"};

// Appends one radio's object, or sets error when its width or channel is no whole number.
void appendRadio(QString& body, QString& error, const QStringList& cells, const QString& member,
                 int widthColumn, int channelColumn)
{
    const QString width = wholeNumber(cellAt(cells, widthColumn));
    const QString channel = wholeNumber(cellAt(cells, channelColumn));
    // The width is checked first, so when both cells are bad, only the width is named.
    const int badColumn = width.isEmpty() ? widthColumn : channel.isEmpty() ? channelColumn : -1;
    // Only the first error is kept, so a 5 GHz fault never replaces a 2.4 GHz one.
    if (badColumn >= 0 && error.isEmpty()) {
        error = QStringLiteral("%1 is not a whole number: \"%2\"")
                    .arg(QLatin1String(ColumnHeadings[badColumn]), cellAt(cells, badColumn));
    }
    // This is appended even when a cell is bad; apNamingBody then returns an empty body, so the
    // broken JSON is never sent.
    body += member + width + QStringLiteral(", \"channel\": ") + channel + QLatin1Char('}');
}

} // namespace

ApNamingBody apNamingBody(const QStringList& cells)
{
    using namespace ApTable;
    const QString description = cellAt(cells, Description);
    const QString location = cellAt(cells, Location);
    const QString latitude = cellAt(cells, Latitude);
    const QString longitude = cellAt(cells, Longitude);

    // The name is sent even when it is blank.
    QString body = QStringLiteral("{\"name\": ") + jsonString(cellAt(cells, Name));
    QString error;
    if (!description.trimmed().isEmpty())
        body += QStringLiteral(",\"description\":") + jsonString(description);
    if (!location.trimmed().isEmpty())
        body += QStringLiteral(",\"location\":") + jsonString(location);
    // Both coordinates being non-blank already gives a length of at least 2, so the pair test also
    // turns down two one-character values such as "1" and "2". Both coordinates go out as JSON
    // strings, not as numbers.
    if (!latitude.trimmed().isEmpty() && !longitude.trimmed().isEmpty() &&
        pairFilled(latitude, longitude, 2)) {
        body += QStringLiteral(",\"latitude\":") + jsonString(latitude) + QStringLiteral(",\"longitude\":") +
                jsonString(longitude);
    }
    if (pairFilled(cellAt(cells, Width24), cellAt(cells, Channel24), 2))
        appendRadio(body, error, cells, QStringLiteral(",\"wifi24\": {\"channelWidth\": "), Width24,
                    Channel24);
    if (pairFilled(cellAt(cells, Width50), cellAt(cells, Channel50), 3))
        appendRadio(body, error, cells, QStringLiteral(",\"wifi50\": {\"channelWidth\": "), Width50,
                    Channel50);
    body += QLatin1Char('}');

    // A refused row returns an empty body, which keeps body and isValid in step.
    if (!error.isEmpty())
        return {QString(), error};
    return {body, QString()};
}
