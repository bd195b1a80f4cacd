/*
 * Turns the controller's replies for the inventory export into rows and short English reasons.
 * readApList reads the zone's AP list through ZoneApListReply into rows holding only MAC and name.
 * readApSummary fills one row's other cells from that AP's summary reply. failedReplyReason
 * explains a request that brought no usable reply, and the export asks it first, reading a body
 * only when it gives the empty text.
 */
#include "features/export/apreplies.h"

#include "controller/requestchannel.h"
#include "features/replyreading.h"
#include "features/zoneaplistreply.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A reply problem in the export's words.
QString problemText(const ReplyProblem& problem)
{
    // ReplyProblem::None falls through to the empty text after the switch; each other kind names
    // the member or the parse error and offset.
    switch (problem.kind) {
    case ReplyProblem::None:
        break;
    case ReplyProblem::NotJson:
        return QStringLiteral("the reply is not JSON (%1 at offset %2)")
            .arg(problem.parseError)
            .arg(problem.offset);
    case ReplyProblem::NotObject:
        return QStringLiteral("the reply is not a JSON object");
    case ReplyProblem::MemberMissing:
        return QStringLiteral("member \"%1\" is missing").arg(problem.member);
    case ReplyProblem::NotWholeNumber:
        return QStringLiteral("member \"%1\" is not a whole number").arg(problem.member);
    case ReplyProblem::NotArray:
        return QStringLiteral("member \"%1\" is not an array").arg(problem.member);
    }
    return QString();
}

} // namespace

ApListReading readApList(const QString& replyText)
{
    ApListReading reading;
    // Blank after trimming any white space counts as empty here, as it does for the summaries.
    if (replyText.trimmed().isEmpty()) {
        reading.outcome = ApListReading::Outcome::Empty;
        return reading;
    }
    const ZoneApListReply zone = ZoneApListReply::read(replyText);
    // totalCount is copied before the outcome is checked, so Empty, NoAps and Unreadable readings
    // carry it as well.
    reading.totalCount = zone.totalCount;
    switch (zone.outcome) {
    case ZoneApListReply::Outcome::Listed:
        break;
    case ZoneApListReply::Outcome::Empty:
        reading.outcome = ApListReading::Outcome::Empty;
        return reading;
    case ZoneApListReply::Outcome::NoAps:
        reading.outcome = ApListReading::Outcome::NoAps;
        return reading;
    case ZoneApListReply::Outcome::Unreadable:
        reading.problem = problemText(zone.problem);
        return reading;
    }

    // One entry without its MAC or name makes the whole list unreadable, so that no AP is left out
    // of the file unnoticed.
    const QJsonArray& list = zone.list;
    reading.rows.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        // An entry that is not an object becomes an empty object and so fails the "mac" check with
        // its 1-based place, as in "entry 3 of the list has no \"mac\"".
        const QJsonObject entry = list.at(i).toObject();
        for (const char* member : {"mac", "name"}) {
            if (!entry.contains(QLatin1String(member))) {
                reading.problem = QStringLiteral("entry %1 of the list has no \"%2\"")
                                      .arg(i + 1)
                                      .arg(QLatin1String(member));
                // Rows read before the bad entry are dropped, and outcome keeps its default
                // Unreadable.
                reading.rows.clear();
                return reading;
            }
        }
        ApInventoryRow row;
        row.mac = ReplyReading::valueText(entry.value(QLatin1String("mac")));
        row.name = ReplyReading::valueText(entry.value(QLatin1String("name")));
        reading.rows.append(row);
    }
    reading.outcome = ApListReading::Outcome::Listed;
    return reading;
}

QString readApSummary(const QString& replyText, ApInventoryRow& row)
{
    // A blank summary reply has a reason of its own, instead of a JSON parse error.
    if (replyText.trimmed().isEmpty())
        return QStringLiteral("the reply is empty");
    QJsonObject object;
    ReplyProblem problem;
    if (!ReplyReading::parseObject(replyText.toUtf8(), &object, &problem))
        return problemText(problem);

    // Each summary member is paired with the row cell it fills through a pointer to member. The
    // first missing member ends the loop, so earlier cells are already set when the reason comes
    // back.
    const struct
    {
        const char* member;
        QString ApInventoryRow::*cell;
    } members[] = {
        {"description", &ApInventoryRow::description},
        {"location", &ApInventoryRow::location},
        {"latitude", &ApInventoryRow::latitude},
        {"longitude", &ApInventoryRow::longitude},
        {"wifi24Channel", &ApInventoryRow::wifi24Channel},
        {"wifi50Channel", &ApInventoryRow::wifi50Channel},
        {"serial", &ApInventoryRow::serial},
        {"connectionState", &ApInventoryRow::connectionState},
        {"model", &ApInventoryRow::model},
        {"ipType", &ApInventoryRow::ipType},
        {"ip", &ApInventoryRow::ip},
    };
    for (const auto& m : members) {
        const auto it = object.constFind(QLatin1String(m.member));
        if (it == object.constEnd())
            return problemText(ReplyProblem::ofMember(ReplyProblem::MemberMissing, QLatin1String(m.member)));
        // A member of any JSON kind is taken; only a missing one is an error.
        row.*m.cell = ReplyReading::valueText(it.value());
    }
    return QString();
}

QString failedReplyReason(const ChannelReply& reply, ReplyBody body)
{
    // A request that was never sent gives its own errorText unchanged, before any no-reply or
    // status check.
    if (reply.errorCode == ChannelReply::NotSent)
        return reply.errorText;
    const QString noReply = ReplyReading::noReplyReason(reply);
    if (!noReply.isEmpty())
        return noReply;
    if (ReplyReading::hasErrorStatus(reply)) {
        QString reason = QStringLiteral("HTTP %1").arg(reply.status);
        // For example, status 503 with body "busy" gives "HTTP 503: busy". With ReplyBody::Excerpt
        // the body is first cut down according to its Content-Type.
        QString text = QString::fromUtf8(reply.body.trimmed());
        if (body == ReplyBody::Excerpt)
            text = ReplyReading::bodyExcerpt(reply.header(QByteArrayLiteral("Content-Type")), text);
        // An HTML page without any text has nothing to add to the status.
        if (!text.isEmpty())
            reason += QStringLiteral(": ") + text;
        return reason;
    }
    // A reply that arrived without an error status gives the empty text, meaning its body may be
    // read.
    return QString();
}
