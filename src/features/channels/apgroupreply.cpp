#include "features/channels/apgroupreply.h"

#include "features/channels/replyreading.h"

#include <QJsonObject>

namespace ApGroupReply {

bool readName(const QString& body, QString* name, QString* error)
{
    if (ReplyReading::isBlank(body)) {
        *error = QStringLiteral("empty reply");
        return false;
    }
    QJsonObject object;
    return ReplyReading::parseObject(body, &object, error) &&
           ReplyReading::memberText(object, QStringLiteral("name"), name, error);
}

} // namespace ApGroupReply
