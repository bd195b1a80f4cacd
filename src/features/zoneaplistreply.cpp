/*
 * Sorts a zone's AP-list reply body into one outcome by checking in a fixed order: blank body or
 * empty object, then totalCount, then list. The first failure sets problem and returns with
 * outcome still at its Unreadable default.
 */
#include "features/zoneaplistreply.h"

#include "features/replyreading.h"

#include <QJsonObject>

ZoneApListReply ZoneApListReply::read(const QString& body)
{
    ZoneApListReply reply;
    QJsonObject object;
    // A blank body skips parsing and leaves object empty, so it lands in Empty below. A parse
    // failure returns with problem filled in by parseObject.
    if (!ReplyReading::isBlank(body) && !ReplyReading::parseObject(body.toUtf8(), &object, &reply.problem))
        return reply;
    if (object.isEmpty()) {
        reply.outcome = Outcome::Empty;
        return reply;
    }

    const auto count = object.constFind(QLatin1String("totalCount"));
    if (count == object.constEnd()) {
        reply.problem = ReplyProblem::ofMember(ReplyProblem::MemberMissing, QStringLiteral("totalCount"));
        return reply;
    }
    if (!ReplyReading::wholeNumber(count.value(), &reply.totalCount)) {
        reply.problem = ReplyProblem::ofMember(ReplyProblem::NotWholeNumber, QStringLiteral("totalCount"));
        return reply;
    }
    // Example: a totalCount of 0 or -3 gives NoAps without looking at list, so a reply without
    // list still reads fine then.
    if (reply.totalCount < 1) {
        reply.outcome = Outcome::NoAps;
        return reply;
    }

    const auto list = object.constFind(QLatin1String("list"));
    if (list == object.constEnd()) {
        reply.problem = ReplyProblem::ofMember(ReplyProblem::MemberMissing, QStringLiteral("list"));
        return reply;
    }
    if (!list.value().isArray()) {
        reply.problem = ReplyProblem::ofMember(ReplyProblem::NotArray, QStringLiteral("list"));
        return reply;
    }
    reply.list = list.value().toArray();
    reply.outcome = Outcome::Listed;
    return reply;
}
