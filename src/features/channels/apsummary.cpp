#include "features/channels/apsummary.h"

#include "features/channels/surveyreplies.h"

#include <QJsonObject>

bool ApSummary::read(const QString& body, ApSummary* summary, QString* error)
{
    QJsonObject object;
    if (!SurveyReplies::parseObject(body, &object, error))
        return false;
    ApSummary read;
    if (!SurveyReplies::memberText(object, QStringLiteral("wifi24Channel"), &read.wifi24Channel, error) ||
        !SurveyReplies::memberText(object, QStringLiteral("wifi50Channel"), &read.wifi50Channel, error) ||
        !SurveyReplies::memberText(object, QStringLiteral("connectionState"), &read.connectionState, error) ||
        !SurveyReplies::memberText(object, QStringLiteral("apGroupId"), &read.apGroupId, error))
        return false;
    *summary = read;
    return true;
}
