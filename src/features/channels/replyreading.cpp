/*
 * Reads JSON replies loosely: parseObject takes a blank body as an object without members rather
 * than an error, and memberText turns a string or a number into text.
 */
#include "features/channels/replyreading.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>

namespace ReplyReading {

bool isBlank(const QString& body)
{
    // Only these four characters count as blank; any other, a non-breaking space included, makes
    // the body non-blank.
    for (const QChar c : body) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
            c != QLatin1Char('\n'))
            return false;
    }
    return true;
}

bool parseObject(const QString& body, QJsonObject* object, QString* error)
{
    // Succeeds without setting *error, so callers then see every member of a blank reply as
    // missing.
    if (isBlank(body)) {
        *object = QJsonObject();
        return true;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON (%1)").arg(parseError.errorString());
        return false;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("not a JSON object");
        return false;
    }
    *object = document.object();
    return true;
}

bool memberText(const QJsonObject& object, const QString& name, QString* text, QString* error)
{
    const auto it = object.constFind(name);
    if (it == object.constEnd()) {
        *error = QStringLiteral("no \"%1\"").arg(name);
        return false;
    }
    const QJsonValue value = it.value();
    if (value.isString()) {
        *text = value.toString();
        return true;
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        // JSON numbers arrive as doubles. Below 9e15, which is under 2^53, every whole value is
        // exact and fits qint64, so 6 prints as "6"; anything else, such as 2.5, prints with up to
        // 17 significant digits.
        if (std::trunc(number) == number && std::fabs(number) < 9.0e15)
            *text = QString::number(qint64(number));
        else
            *text = QString::number(number, 'g', 17);
        return true;
    }
    *error = QStringLiteral("\"%1\" is not a text or a number").arg(name);
    return false;
}

} // namespace ReplyReading
