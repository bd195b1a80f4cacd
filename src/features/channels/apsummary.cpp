#include "features/channels/apsummary.h"

#include "features/channels/replyreading.h"

#include <QJsonObject>

bool ApSummary::read(const QString& body, ApSummary* summary, QString* error)
{
    if (ReplyReading::isBlank(body)) {
        *error = QStringLiteral("empty reply");
        return false;
    }
    QJsonObject object;
    if (!ReplyReading::parseObject(body, &object, error))
        return false;
    ApSummary read;
    if (!ReplyReading::memberText(object, QStringLiteral("wifi24Channel"), &read.wifi24Channel, error) ||
        !ReplyReading::memberText(object, QStringLiteral("wifi50Channel"), &read.wifi50Channel, error) ||
        !ReplyReading::memberText(object, QStringLiteral("connectionState"), &read.connectionState, error) ||
        !ReplyReading::memberText(object, QStringLiteral("apGroupId"), &read.apGroupId, error))
        return false;
    *summary = read;
    return true;
}
