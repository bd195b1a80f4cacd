#include "features/export/apreplies.h"

#include "controller/requestchannel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <QVariant>

#include <cmath>

namespace {

QString memberMissing(const QString& name)
{
    return QStringLiteral("member \"%1\" is missing").arg(name);
}

// The reply parsed as a JSON object; otherwise problem says why.
bool parseObject(const QString& replyText, QJsonObject& object, QString& problem)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(replyText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        problem = QStringLiteral("the reply is not JSON (%1 at offset %2)")
                      .arg(error.errorString())
                      .arg(error.offset);
        return false;
    }
    if (!document.isObject()) {
        problem = QStringLiteral("the reply is not a JSON object");
        return false;
    }
    object = document.object();
    return true;
}

bool readWholeNumber(const QJsonValue& value, qint64& number)
{
    if (value.isDouble()) {
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong) {
            number = variant.toLongLong();
            return true;
        }
        const double d = value.toDouble();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18) {
            number = static_cast<qint64>(d);
            return true;
        }
        return false;
    }
    if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    return false;
}

} // namespace

QString jsonValueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong)
            return QString::number(variant.toLongLong());
        const double d = value.toDouble();
        if (std::trunc(d) == d && std::fabs(d) < 9.2e18)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

ApListReading readApList(const QString& replyText)
{
    ApListReading reading;
    if (replyText.trimmed().isEmpty()) {
        reading.outcome = ApListReading::Outcome::Empty;
        return reading;
    }
    QJsonObject object;
    if (!parseObject(replyText, object, reading.problem))
        return reading;
    if (object.isEmpty()) {
        reading.outcome = ApListReading::Outcome::Empty;
        return reading;
    }

    if (!object.contains(QLatin1String("totalCount"))) {
        reading.problem = memberMissing(QStringLiteral("totalCount"));
        return reading;
    }
    if (!readWholeNumber(object.value(QLatin1String("totalCount")), reading.totalCount)) {
        reading.problem = QStringLiteral("member \"totalCount\" is not a whole number");
        return reading;
    }
    if (reading.totalCount <= 0) {
        reading.outcome = ApListReading::Outcome::NoAps;
        return reading;
    }

    if (!object.contains(QLatin1String("list"))) {
        reading.problem = memberMissing(QStringLiteral("list"));
        return reading;
    }
    const QJsonValue listValue = object.value(QLatin1String("list"));
    if (!listValue.isArray()) {
        reading.problem = QStringLiteral("member \"list\" is not an array");
        return reading;
    }
    const QJsonArray list = listValue.toArray();
    reading.rows.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject entry = list.at(i).toObject();
        for (const char* member : {"mac", "name"}) {
            if (!entry.contains(QLatin1String(member))) {
                reading.problem = QStringLiteral("entry %1 of the list has no \"%2\"")
                                      .arg(i + 1)
                                      .arg(QLatin1String(member));
                reading.rows.clear();
                return reading;
            }
        }
        ApInventoryRow row;
        row.mac = jsonValueText(entry.value(QLatin1String("mac")));
        row.name = jsonValueText(entry.value(QLatin1String("name")));
        reading.rows.append(row);
    }
    reading.outcome = ApListReading::Outcome::Listed;
    return reading;
}

QString readApSummary(const QString& replyText, ApInventoryRow& row)
{
    if (replyText.trimmed().isEmpty())
        return QStringLiteral("the reply is empty");
    QJsonObject object;
    QString problem;
    if (!parseObject(replyText, object, problem))
        return problem;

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
            return memberMissing(QLatin1String(m.member));
        row.*m.cell = jsonValueText(it.value());
    }
    return QString();
}

QString failedReplyReason(const ChannelReply& reply)
{
    if (reply.errorCode == ChannelReply::NotSent)
        return reply.errorText;
    if (reply.errorCode != 0) {
        ChannelReply withoutBody = reply; // a body cut off by the failure says nothing
        withoutBody.body.clear();
        return withoutBody.failureText();
    }
    if (reply.status != 0 && (reply.status < 200 || reply.status >= 300)) {
        QString reason = QStringLiteral("HTTP %1").arg(reply.status);
        if (!reply.body.trimmed().isEmpty())
            reason += QStringLiteral(": ") + QString::fromUtf8(reply.body.trimmed());
        return reason;
    }
    return QString();
}
