/*
 * Turns controller replies into plain results: a log-in reply into an outcome, version and cookie,
 * and a zone-list reply into zones and a completeness flag. Both readers go through parseObject,
 * which treats blank text as an empty object, and through valueText for scalar fields.
 */
#include "controller/sessionreplies.h"

#include "controller/requestchannel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace {
// Strings as they are, numbers and Booleans as their text; anything else has no text.
bool valueText(const QJsonValue& value, QString& text)
{
    // Null, arrays, objects and a missing key all return false and leave text untouched.
    switch (value.type()) {
    case QJsonValue::String:
        text = value.toString();
        return true;
    case QJsonValue::Double:
    case QJsonValue::Bool:
        text = value.toVariant().toString();
        return true;
    default:
        return false;
    }
}

// Blank text reads as an empty object; false when the text is no JSON object.
bool parseObject(const QString& text, QJsonObject& object)
{
    // Blank text, such as an empty body, succeeds with an empty object, so callers see missing
    // keys rather than a parse failure.
    if (text.trimmed().isEmpty()) {
        object = QJsonObject();
        return true;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    object = document.object();
    return true;
}
} // namespace

LoginReply judgeLoginReply(const ChannelReply& reply)
{
    LoginReply result;
    QJsonObject object;
    if (!parseObject(QString::fromUtf8(reply.body), object))
        return result;

    QString version;
    // The version is checked before the time-out, so a blank body gives NoVersion with "0", while
    // a timed-out reply that did carry a version gives TimedOut.
    if (!valueText(object.value(QLatin1String("controllerVersion")), version)) {
        result.version = QStringLiteral("0");
        result.outcome = LoginReply::Outcome::NoVersion;
        return result;
    }
    result.version = version;
    if (reply.timedOut()) {
        result.outcome = LoginReply::Outcome::TimedOut;
        return result;
    }
    // Several Set-Cookie headers arrive joined by line breaks; the first one is the session's.
    // Read as Latin-1, so every byte stands as one character and goes back as it came.
    result.cookie = QString::fromLatin1(reply.header(QByteArrayLiteral("Set-Cookie")).split('\n').first());
    result.outcome = result.cookie.isEmpty() ? LoginReply::Outcome::NoCookie : LoginReply::Outcome::LoggedIn;
    return result;
}

QByteArray sessionCookieHeader(const QString& cookie)
{
    return cookie.toLatin1();
}

ZoneList parseZoneList(const QString& replyText)
{
    ZoneList result;
    QJsonObject object;
    if (!parseObject(replyText, object)) {
        result.error = QStringLiteral("the reply is not JSON");
        return result;
    }
    // Set for any object reply, even one whose list then proves missing, so compactJson is filled
    // whenever parsing succeeded.
    result.parsed = true;
    result.compactJson = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));

    const QJsonValue list = object.value(QLatin1String("list"));
    if (!list.isArray()) {
        result.error = object.isEmpty() ? QStringLiteral("no reply from the controller")
                                        : QStringLiteral("the reply holds no zone list");
        return result;
    }
    const QJsonArray elements = list.toArray();
    for (int i = 0; i < elements.size(); ++i) {
        const QJsonObject element = elements.at(i).toObject();
        Zone zone;
        // One bad element voids the whole list: zones read so far are dropped, and the error gives
        // its 1-based position.
        if (!elements.at(i).isObject() || !valueText(element.value(QLatin1String("id")), zone.id) ||
            !valueText(element.value(QLatin1String("name")), zone.name)) {
            result.error = QStringLiteral("zone %1 of the list has no id or no name").arg(i + 1);
            result.zones.clear();
            return result;
        }
        result.zones.append(zone);
    }

    const QJsonValue total = object.value(QLatin1String("totalCount"));
    // A missing or non-numeric count keeps -1; toInt(-1) also yields -1 for a number that is not
    // whole.
    if (total.isDouble())
        result.totalCount = total.toInt(-1);
    // E.g. totalCount 120 with 100 zones listed is incomplete; with -1 only hasMore can set it.
    result.incomplete =
        object.value(QLatin1String("hasMore")).toBool(false) || result.totalCount > result.zones.size();
    result.ok = true;
    return result;
}

QVector<Zone> sortedByName(QVector<Zone> zones)
{
    std::stable_sort(zones.begin(), zones.end(), [](const Zone& a, const Zone& b) {
        // Names equal without regard to case, such as "lab" and "Lab", fall back to a
        // case-sensitive order; fully equal names keep their input order through stable_sort.
        const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.name.compare(b.name, Qt::CaseSensitive) < 0;
    });
    return zones;
}

bool isSessionEndedReply(const QString& replyText)
{
    // The text must match exactly, spacing included; the same JSON written with other spacing does
    // not count.
    return replyText == QLatin1String("{ \"success\" : false }");
}
