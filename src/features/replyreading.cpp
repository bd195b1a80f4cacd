#include "features/replyreading.h"

#include "controller/requestchannel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QVariant>

#include <cmath>

namespace ReplyReading {

bool isBlank(const QString& body)
{
    for (const QChar c : body) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
            c != QLatin1Char('\n'))
            return false;
    }
    return true;
}

bool parseObject(const QByteArray& json, QJsonObject* object, ReplyProblem* problem)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        problem->kind = ReplyProblem::NotJson;
        problem->parseError = parseError.errorString();
        problem->offset = parseError.offset;
        return false;
    }
    if (!document.isObject()) {
        problem->kind = ReplyProblem::NotObject;
        return false;
    }
    *object = document.object();
    return true;
}

QString valueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // Whole numbers the parser kept as 64-bit integers keep every digit.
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

bool wholeNumber(const QJsonValue& value, qint64* number)
{
    if (value.isDouble()) {
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong) {
            *number = variant.toLongLong();
            return true;
        }
        const double d = value.toDouble();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18) {
            *number = static_cast<qint64>(d);
            return true;
        }
        return false;
    }
    if (value.isString()) {
        bool ok = false;
        *number = value.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    return false;
}

QString noReplyReason(const ChannelReply& reply)
{
    // A body that came with a failure is a fragment: failureText says so and never passes it off.
    return reply.errorCode == 0 ? QString() : reply.failureText();
}

QString excerpt(const QString& text, int maxChars)
{
    const QString flat = text.simplified();
    if (flat.size() <= maxChars)
        return flat;
    int cut = maxChars - 1;
    if (cut > 0 && flat.at(cut - 1).isHighSurrogate())
        --cut;
    return flat.left(cut).trimmed() + QChar(0x2026);
}

bool requestFailed(const ChannelReply& reply)
{
    return reply.errorCode != 0 && reply.errorCode != ChannelReply::NotSent;
}

bool hasErrorStatus(const ChannelReply& reply)
{
    return reply.errorCode == 0 && reply.status != 0 && (reply.status < 200 || reply.status > 299);
}

} // namespace ReplyReading
