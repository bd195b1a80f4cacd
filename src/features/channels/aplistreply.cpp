/*
 * Maps a ZoneApListReply onto ApListReply, carrying over its total count and outcome. Only a
 * listed reply gets entries: one per element of "list", in order, each holding a MAC or the reason
 * it has none.
 */
#include "features/channels/aplistreply.h"

#include "features/channels/surveyreplies.h"
#include "features/zoneaplistreply.h"

#include <QJsonObject>

ApListReply ApListReply::read(const QString& body)
{
    const ZoneApListReply zone = ZoneApListReply::read(body);
    ApListReply reply;
    reply.totalCount = zone.totalCount;
    switch (zone.outcome) {
    case ZoneApListReply::Outcome::Listed:
        break;
    case ZoneApListReply::Outcome::Empty:
        reply.outcome = Empty;
        return reply;
    case ZoneApListReply::Outcome::NoAps:
        reply.outcome = NoAps;
        return reply;
    case ZoneApListReply::Outcome::Unreadable:
        // The outcome keeps its default, Unreadable; only the reason is filled in.
        reply.error = SurveyReplies::problemText(zone.problem);
        return reply;
    }
    // An entry that cannot be read is skipped alone; the others are still surveyed.
    reply.entries.resize(zone.list.size());
    for (int j = 0; j < zone.list.size(); ++j) {
        Entry& entry = reply.entries[j];
        // One bad element, such as a bare string or an object without "mac", marks only its own
        // entry.
        if (!zone.list.at(j).isObject())
            entry.error = QStringLiteral("not a JSON object");
        else
            SurveyReplies::memberText(zone.list.at(j).toObject(), QStringLiteral("mac"), &entry.mac,
                                      &entry.error);
    }
    reply.outcome = Accepted;
    return reply;
}
