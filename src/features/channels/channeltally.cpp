/*
 * Counts the APs in state "Connect": one radio on each band's channel and one AP in its group; any
 * other state adds nothing.
 */
#include "features/channels/channeltally.h"

#include "features/channels/textnumber.h"

#include <QHash>

ChannelTally ChannelTally::count(const QVector<ApSummary>& aps)
{
    ChannelTally tally;
    QHash<QString, int> groupIndex;
    for (const ApSummary& ap : aps) {
        // Exact text, letter case included: the controller sends the state as "Connect".
        if (ap.connectionState != QLatin1String("Connect"))
            continue;
        // Both bands count even when both texts give the same number, which then gains 2.
        ++tally.channels[channelNumberOf(ap.wifi24Channel)];
        ++tally.channels[channelNumberOf(ap.wifi50Channel)];
        // groupIndex keeps each id's position in tally.groups, so first-appearance order holds
        // with one hash lookup per AP.
        const auto known = groupIndex.constFind(ap.apGroupId);
        if (known != groupIndex.constEnd()) {
            ++tally.groups[known.value()].second;
        } else {
            groupIndex.insert(ap.apGroupId, tally.groups.size());
            tally.groups.append({ap.apGroupId, 1});
        }
    }
    return tally;
}
