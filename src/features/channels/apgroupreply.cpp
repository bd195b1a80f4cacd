/*
 * Reads the group's "name" as text. A blank body, a non-object, or a missing or wrongly typed name
 * fails with its reason.
 */
#include "features/channels/apgroupreply.h"

#include "features/channels/surveyreplies.h"

#include <QJsonObject>

namespace ApGroupReply {

bool readName(const QString& body, QString* name, QString* error)
{
    QJsonObject object;
    return SurveyReplies::parseObject(body, &object, error) &&
           SurveyReplies::memberText(object, QStringLiteral("name"), name, error);
}

} // namespace ApGroupReply
