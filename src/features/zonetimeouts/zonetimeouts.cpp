/*
 * Turns the Zone Settings time-out fields into one PATCH body, builds the per-zone request paths,
 * and judges a zone GET reply. The handlers build the body once per run and a path once per zone.
 */
#include "features/zonetimeouts/zonetimeouts.h"

#include "controller/requestchannel.h"
#include "features/replyreading.h"

#include <QJsonObject>

std::optional<int> parseRebootTimeout(const QString& text)
{
    const QString digits = text.trimmed();
    // At most six digits keeps the number inside int whatever zeros lead it.
    if (digits.isEmpty() || digits.size() > 6)
        return std::nullopt;
    // Only ASCII digits pass. A sign, decimal point or inner space rejects the text, so " 120 "
    // gives 120, but "1 20" and "-5" give nothing.
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int seconds = digits.toInt();
    // Six digits reach up to 999999, so this bound is what turns away 86401 to 999999. A
    // leading-zero text such as "000120" still gives 120.
    if (seconds > MaxRebootTimeoutSeconds)
        return std::nullopt;
    return seconds;
}

std::optional<QString> rebootTimeoutBody(const QString& gatewayText, const QString& controllerText)
{
    const std::optional<int> gateway = parseRebootTimeout(gatewayText);
    const std::optional<int> controller = parseRebootTimeout(controllerText);
    if (!gateway || !controller)
        return std::nullopt;
    return QStringLiteral("{\"gatewayLossTimeoutInSec\": ") + QString::number(*gateway) +
           QStringLiteral(", \"serverLossTimeoutInSec\": ") + QString::number(*controller) +
           QStringLiteral("}");
}

ApiPath zonePath(const QString& zoneId)
{
    return ApiPath(QStringLiteral("/v7_0/orvzones/")).segment(zoneId);
}

ApiPath rebootTimeoutPath(const QString& zoneId)
{
    return zonePath(zoneId).text(QStringLiteral("/apRebootTimeout"));
}

QString zoneReplyProblem(const ChannelReply& reply)
{
    if (!reply.isSuccess())
        return reply.failureText();
    // Checked before parsing, so a 2xx reply with a blank body reports "empty reply" rather than a
    // JSON parse error.
    if (reply.body.trimmed().isEmpty())
        return QStringLiteral("empty reply");
    QJsonObject object;
    ReplyProblem problem;
    if (ReplyReading::parseObject(reply.body, &object, &problem))
        return QString();
    if (problem.kind == ReplyProblem::NotJson)
        return QStringLiteral("reply is not JSON: ") + problem.parseError;
    return QStringLiteral("reply is not a JSON object");
}
