#include "features/channels/aplistreply.h"

#include "features/channels/replyreading.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace {
bool readCount(const QJsonObject& object, qint64* count, QString* error)
{
    const auto it = object.constFind(QStringLiteral("totalCount"));
    if (it == object.constEnd()) {
        *error = QStringLiteral("no \"totalCount\"");
        return false;
    }
    bool ok = false;
    if (it.value().isDouble()) {
        const double value = it.value().toDouble();
        ok = std::fabs(value) < 9.0e18;
        if (ok)
            *count = qint64(value);
    } else if (it.value().isString()) {
        *count = it.value().toString().trimmed().toLongLong(&ok);
    }
    if (!ok)
        *error = QStringLiteral("\"totalCount\" is not a whole number");
    return ok;
}
} // namespace

ApListReply ApListReply::read(const QString& body)
{
    ApListReply reply;
    QJsonObject object;
    if (!ReplyReading::parseObject(body, &object, &reply.error))
        return reply;
    if (object.isEmpty()) {
        reply.outcome = Empty;
        return reply;
    }
    if (!readCount(object, &reply.totalCount, &reply.error))
        return reply;
    if (reply.totalCount < 1) {
        reply.outcome = NoAps;
        return reply;
    }
    const auto list = object.constFind(QStringLiteral("list"));
    if (list == object.constEnd()) {
        reply.error = QStringLiteral("no \"list\"");
        return reply;
    }
    if (!list.value().isArray()) {
        reply.error = QStringLiteral("\"list\" is not an array");
        return reply;
    }
    const QJsonArray elements = list.value().toArray();
    reply.entries.resize(elements.size());
    for (int j = 0; j < elements.size(); ++j) {
        Entry& entry = reply.entries[j];
        if (!elements.at(j).isObject())
            entry.error = QStringLiteral("not a JSON object");
        else
            ReplyReading::memberText(elements.at(j).toObject(), QStringLiteral("mac"), &entry.mac,
                                     &entry.error);
    }
    reply.outcome = Accepted;
    return reply;
}
