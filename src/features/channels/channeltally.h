#pragma once

#include "features/channels/apsummary.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The counts of one survey over the APs in the state "Connect": radios per channel, both bands in
// one table, and APs per AP group.
struct ChannelTally
{
    // Channel number to the number of connected radios on it, in ascending channel order.
    QMap<qint64, qint64> channels;
    // AP group id to the number of connected APs in it, in order of first appearance.
    QVector<QPair<QString, qint64>> groups;

    static ChannelTally count(const QVector<ApSummary>& aps);
};
