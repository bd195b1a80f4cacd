#pragma once

#include "simap.h"
#include "simapgroup.h"
#include "simzone.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QVector>

// The simulated controller's data: zones, their AP groups and their APs, and the JSON of the
// replies that read them. Not thread-safe by itself; the simulator guards it.
class SimModel
{
public:
    struct Shape
    {
        int zones = 3;
        int apsPerZone = 20;
        int groupsPerZone = 3;
        quint32 seed = 1;
    };

    // Replaces everything with a model of that shape; the same shape gives the same model.
    void generate(const Shape& shape);

    // Rebuilds the look-up tables; needed after adding, removing or re-keying entries.
    void reindex();

    // Indexes into the lists below, or -1.
    int zoneIndex(const QString& zoneId) const;
    int groupIndex(const QString& zoneId, const QString& groupId) const;
    int apIndex(const QString& mac) const; // letter case of the MAC does not matter
    // Indexes of a zone's APs, in list order.
    QVector<int> apsOfZone(const QString& zoneId) const;

    // Reply bodies.
    QByteArray zoneListJson(int firstIndex, int listSize) const;
    QByteArray zoneJson(int zone) const;
    QByteArray apGroupJson(int group) const;
    // zoneId empty: every AP of the controller.
    QByteArray apListJson(const QString& zoneId, int firstIndex, int listSize) const;
    QByteArray apSummaryJson(int ap) const;

    // Every AP-level override key the controller knows.
    static const QStringList& overrideKeys();

    QVector<SimZone> zones;
    QVector<SimApGroup> groups;
    QVector<SimAp> aps;
    QString firmwareVersion = QStringLiteral("6.1.2.0.411");

private:
    QHash<QString, int> m_zoneById;
    QHash<QString, int> m_groupById; // key: zone id + '/' + group id
    QHash<QString, int> m_apByMac;
    QHash<QString, QVector<int>> m_apsByZone;
};
