/*
 * Builds the three inventory rows that the export tests feed to the CSV writer and load into the
 * simulator, and reads the bytes those rows are expected to produce. The two functions belong
 * together: a test compares the writer's output for goldenRows() with goldenFileBytes(), so a
 * change to any field here needs the same change in that file.
 */
#pragma once

#include "features/export/apinventoryrow.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

// The three APs behind data/three_aps.csv: a comma, a quote, a line break, an empty name, a
// trailing blank and a value beyond ASCII.
inline QVector<ApInventoryRow> goldenRows()
{
    ApInventoryRow lobby;
    lobby.mac = QStringLiteral("AA:BB:CC:00:00:01");
    lobby.name = QStringLiteral("Lobby");
    lobby.description = QStringLiteral("Floor 2, east wing");
    lobby.location = QStringLiteral("Main \"Hall\"");
    lobby.latitude = QStringLiteral("37.4219");
    lobby.longitude = QStringLiteral("-122.0841");
    lobby.wifi24Channel = QStringLiteral("6");
    lobby.wifi50Channel = QStringLiteral("36");
    lobby.serial = QStringLiteral("S100001");
    lobby.connectionState = QStringLiteral("Connect");
    lobby.model = QStringLiteral("R650");
    lobby.ipType = QStringLiteral("Dynamic");
    lobby.ip = QStringLiteral("10.0.0.11");

    // The cafe row leaves name, description, latitude and longitude empty, so its CSV line carries
    // empty fields between commas.
    ApInventoryRow cafe;
    cafe.mac = QStringLiteral("AA:BB:CC:00:00:02");
    cafe.location = QStringLiteral("Caf\u00e9");
    cafe.wifi24Channel = QStringLiteral("11");
    cafe.wifi50Channel = QStringLiteral("149");
    cafe.serial = QStringLiteral("S100002");
    cafe.connectionState = QStringLiteral("Disconnect");
    cafe.model = QStringLiteral("R550");
    cafe.ipType = QStringLiteral("Static");
    cafe.ip = QStringLiteral("10.0.0.12");

    // The roof row has no IP, location or coordinates, and the trailing blank of its name and the
    // line break in its description must survive quoting.
    ApInventoryRow roof;
    roof.mac = QStringLiteral("AA:BB:CC:00:00:03");
    roof.name = QStringLiteral("Roof ");
    roof.description = QStringLiteral("Line one\nline two");
    roof.wifi24Channel = QStringLiteral("1");
    roof.wifi50Channel = QStringLiteral("100");
    roof.serial = QStringLiteral("S100003");
    roof.connectionState = QStringLiteral("Connect");
    roof.model = QStringLiteral("R750");
    roof.ipType = QStringLiteral("Dynamic");

    return {lobby, cafe, roof};
}

inline QByteArray goldenFileBytes()
{
    // EXPORT_TEST_DATA has to come from the build as a string literal, since it is pasted next to
    // the path literal.
    QFile file(QStringLiteral(EXPORT_TEST_DATA "/three_aps.csv"));
    // An unreadable file gives an empty array, which writesGoldenFile rejects with its own check
    // before comparing.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
