/*
 * Answers the simulated controller's REST calls against the shared SimModel. handle splits off the
 * query, checks the base path, cuts the rest into percent-decoded segments and routes by segment
 * count and name to the log-in, zone, AP-group and AP handlers. Every route but session needs a
 * known session token: logIn draws it at random, keeps it in m_sessions and hands it out as a
 * cookie, and sessionOf finds it again in the Cookie header. Write handlers parse the body as one
 * JSON object and check unknown members, types and ranges before changing anything, so a rejected
 * request leaves the AP or zone as it was. Every error reply goes through SimApi::error with a
 * status, a numeric code and a type.
 */
#include "simapi.h"

#include "simjsonwriter.h"
#include "simrequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace {

// Page size used when a list request gives no listSize; readPaging starts from it.
constexpr int DefaultListSize = 100;

// A 204 reply with no body, the answer to every successful write and to a log-out.
SimResponse noContent()
{
    SimResponse r;
    r.status = 204;
    return r;
}

// A 200 reply carrying body as given; callers pass JSON already written by SimJsonWriter or by the
// model.
SimResponse json(const QByteArray& body)
{
    SimResponse r;
    r.status = 200;
    r.body = body;
    return r;
}

// 400 with code 101, for a body that did not parse or whose top level is not an object, such as an
// array.
SimResponse badJson()
{
    return SimApi::error(400, 101, QStringLiteral("Bad HTTP request"),
                         QStringLiteral("The request body is not a JSON object"));
}

// 400 with code 102, for a body that parsed but failed a field check; message names the field.
SimResponse invalid(const QString& message)
{
    return SimApi::error(400, 102, QStringLiteral("Validation error"), message);
}

// 404 with code 301; message names what was missing.
SimResponse notFound(const QString& message)
{
    return SimApi::error(404, 301, QStringLiteral("Resource not found"), message);
}

// 405 with code 302; the Allow header lists the methods the route does take, such as "POST, GET,
// DELETE" for the session.
SimResponse methodNotAllowed(const QByteArray& allowed)
{
    SimResponse r = SimApi::error(405, 302, QStringLiteral("Method not allowed"),
                                  QStringLiteral("The method is not allowed on this resource"));
    r.headers.append({QByteArrayLiteral("Allow"), allowed});
    return r;
}

// Fills out only on success; a parse error or a top-level array or scalar leaves out untouched and
// returns false.
bool parseObject(const QByteArray& body, QJsonObject* out)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *out = doc.object();
    return true;
}

// The first member of object not among allowed, or an empty text.
QString unknownMember(const QJsonObject& object, const QStringList& allowed)
{
    // Iteration follows QJsonObject's own key order, so with several unknown members the one
    // reported is the first in that order, not necessarily the first in the request text.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!allowed.contains(it.key()))
            return it.key();
    }
    return QString();
}

// True only for a JSON number with no fraction inside [low, high]: 36 and 36.0 give 36, while
// 36.5, the text "36" and 200 against a high of 196 all fail. out is written only on success.
bool wholeNumber(const QJsonValue& v, qint64 low, qint64 high, qint64* out)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (std::floor(d) != d || d < double(low) || d > double(high))
        return false;
    *out = qint64(d);
    return true;
}

// A GPS coordinate must arrive as text; the empty text passes because it means unset. Any other
// text must parse as a number with magnitude at most limit, so with limit 90 "-45.5" passes and
// "91" or "north" fails.
bool coordinate(const QJsonValue& v, double limit)
{
    if (!v.isString())
        return false;
    const QString text = v.toString();
    if (text.isEmpty())
        return true;
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok && std::fabs(d) <= limit;
}

// What one band's radio object asked for; the has flags tell an absent member apart from an
// explicit 0, which means automatic.
struct RadioSetting
{
    bool hasChannel = false;
    bool hasWidth = false;
    qint64 channel = 0;
    qint64 width = 0;
};

// Reads a radio object ({"channelWidth": n, "channel": n}); an empty text means it is valid.
QString readRadio(const QJsonValue& value, bool fiveGHz, RadioSetting* out)
{
    // The 5 GHz channels accepted besides 0; any other value in 0 to 196 is refused.
    static const QList<qint64> channels50 = {36,  40,  44,  48,  52,  56,  60,  64,  100, 104, 108, 112, 116,
                                             120, 124, 128, 132, 136, 140, 144, 149, 153, 157, 161, 165};
    // band prefixes every message so the tool sees which object failed, for example
    // wifi50.channel.
    const char* band = fiveGHz ? "wifi50" : "wifi24";
    if (!value.isObject())
        return QStringLiteral("%1 must be an object").arg(QLatin1String(band));
    const QJsonObject radio = value.toObject();
    const QString unknown = unknownMember(radio, {QStringLiteral("channelWidth"), QStringLiteral("channel")});
    if (!unknown.isEmpty())
        return QStringLiteral("Unknown member %1.%2").arg(QLatin1String(band), unknown);
    // The 0 to 196 range check comes first; then 0 is always allowed, 2.4 GHz takes 1 to 14 and 5
    // GHz only the listed channels. For example 6 on wifi24 passes, while 6 or 38 on wifi50 fails.
    if (radio.contains(QLatin1String("channel"))) {
        out->hasChannel = true;
        const bool number = wholeNumber(radio.value(QLatin1String("channel")), 0, 196, &out->channel);
        const bool allowed = out->channel == 0 || (fiveGHz ? channels50.contains(out->channel)
                                                           : (out->channel >= 1 && out->channel <= 14));
        if (!number || !allowed)
            return QStringLiteral("%1.channel is not a valid channel").arg(QLatin1String(band));
    }
    // Widths allowed are 0, 20 or 40 on 2.4 GHz, plus 80 and 160 on 5 GHz, so a width of 80 on
    // wifi24 is refused.
    if (radio.contains(QLatin1String("channelWidth"))) {
        out->hasWidth = true;
        const bool number = wholeNumber(radio.value(QLatin1String("channelWidth")), 0, 160, &out->width);
        const QList<qint64> widths = fiveGHz ? QList<qint64>{0, 20, 40, 80, 160} : QList<qint64>{0, 20, 40};
        if (!number || !widths.contains(out->width))
            return QStringLiteral("%1.channelWidth is not a valid channel width").arg(QLatin1String(band));
    }
    return QString();
}

// Static values are stored as given, 0 included, so a 0 clears a static choice; the operational
// channel and width change only for a nonzero value. Example: {channel: 0, channelWidth: 80} on
// wifi50 sets static 0 and 80, sets the running width to 80 and leaves the running channel as it
// was.
void applyRadio(const RadioSetting& setting, int* staticChannel, int* staticWidth, int* channel, int* width)
{
    if (setting.hasChannel) {
        *staticChannel = int(setting.channel);
        if (setting.channel != 0)
            *channel = int(setting.channel);
    }
    if (setting.hasWidth) {
        *staticWidth = int(setting.width);
        if (setting.width != 0)
            *width = int(setting.width);
    }
}

// listSize and index of a list request; false when one is not a whole number in range.
bool readPaging(const QUrlQuery& query, int* first, int* size)
{
    *first = 0;
    *size = DefaultListSize;
    bool ok = true;
    // ok starts true so a missing listSize keeps the default. A listSize of "abc", "0" or "-5"
    // fails; index may be 0 but not negative or non-numeric.
    if (query.hasQueryItem(QStringLiteral("listSize")))
        *size = query.queryItemValue(QStringLiteral("listSize")).toInt(&ok);
    if (!ok || *size < 1)
        return false;
    if (query.hasQueryItem(QStringLiteral("index")))
        *first = query.queryItemValue(QStringLiteral("index")).toInt(&ok);
    return ok && *first >= 0;
}

} // namespace

// model is held by reference, so it must outlive this object; every write lands in it directly.
SimApi::SimApi(SimModel& model, QString user, QString password, QString controllerVersion)
    : m_model(model), m_user(std::move(user)), m_password(std::move(password)),
      m_controllerVersion(std::move(controllerVersion))
{
}

// Body is {message, errorCode, errorType}; headers start empty, so callers such as
// methodNotAllowed can add to them.
SimResponse SimApi::error(int status, int errorCode, const QString& errorType, const QString& message)
{
    SimJsonWriter w;
    w.beginObject();
    w.member("message", message);
    w.member("errorCode", errorCode);
    w.member("errorType", errorType);
    w.endObject();
    SimResponse r;
    r.status = status;
    r.body = w.data();
    return r;
}

// Returns the token only when it names an open session in m_sessions; a missing cookie and an
// unknown or ended token both give an empty array. Every header named Cookie, in any letter case,
// is searched.
QByteArray SimApi::sessionOf(const SimRequest& request) const
{
    for (const auto& h : request.headers) {
        if (h.first.compare("Cookie", Qt::CaseInsensitive) != 0)
            continue;
        // The tool sends the Set-Cookie value back whole, attributes included; only the pair counts.
        for (const QByteArray& part : h.second.split(';')) {
            // eq > 0 skips parts with no name such as "=x"; the Path, Secure and HttpOnly
            // attributes fail the name check.
            const QByteArray pair = part.trimmed();
            const int eq = pair.indexOf('=');
            if (eq > 0 && pair.left(eq) == CookieName && m_sessions.contains(pair.mid(eq + 1)))
                return pair.mid(eq + 1);
        }
    }
    return QByteArray();
}

// handle uses this as the gate to every route but session.
bool SimApi::hasSession(const SimRequest& request) const
{
    return !sessionOf(request).isEmpty();
}

SimResponse SimApi::handle(const SimRequest& request, bool withSessionCookie)
{
    // The query is split off before routing; only the zone and AP lists read it.
    const int q = request.path.indexOf('?');
    const QByteArray path = q < 0 ? request.path : request.path.left(q);
    const QByteArray query = q < 0 ? QByteArray() : request.path.mid(q + 1);
    const QByteArray base(BasePath);
    // A path outside BasePath, for instance one naming another API version, is a 404 before any
    // session check.
    if (!path.startsWith(base))
        return notFound(QStringLiteral("No such resource"));
    QStringList segments;
    // Segments are decoded after splitting, so an encoded slash in an id stays inside its segment.
    // A trailing slash leaves an empty last segment: "aps/" counts two segments and is routed like
    // an AP with an empty id.
    for (const QByteArray& raw : path.mid(base.size()).split('/'))
        segments.append(QUrl::fromPercentEncoding(raw));
    const QByteArray& method = request.method;

    // The session route is the only one reachable without a session: POST logs in, GET tells
    // whether the cookie still names an open session, DELETE logs out.
    if (segments.size() == 1 && segments[0] == QLatin1String("session")) {
        if (method == "POST")
            return logIn(request, withSessionCookie);
        if (method == "GET") {
            // An unknown session here gets 401 with a bare success flag instead of the usual error
            // body, so a client must not expect errorCode on this route.
            if (!hasSession(request)) {
                // The controller's own words for a session it no longer knows.
                SimResponse r;
                r.status = 401;
                r.body = QByteArrayLiteral("{ \"success\" : false }");
                return r;
            }
            // A known session gets the user's identity and the one API version this simulator
            // serves.
            SimJsonWriter w;
            w.beginObject();
            w.member("domainId", "8b2081d5-9662-40d9-a3db-2a3cf4dde3f7");
            w.member("adminRoleId", "SUPER_ADMIN");
            w.member("adminName", m_user);
            w.key("apiVersions");
            w.beginArray();
            w.value("v7_0");
            w.endArray();
            w.endObject();
            return json(w.data());
        }
        if (method == "DELETE") {
            // Logging out removes only this token; other sessions stay open.
            const QByteArray session = sessionOf(request);
            if (session.isEmpty())
                return error(401, 201, QStringLiteral("No active session"),
                             QStringLiteral("No active session"));
            m_sessions.remove(session);
            return noContent();
        }
        return methodNotAllowed("POST, GET, DELETE");
    }

    // From here on every route needs an open session; without one the answer is 401 with code 201
    // whatever the path, so even a nonexistent resource reads as unauthorised first.
    if (!hasSession(request))
        return error(401, 201, QStringLiteral("No active session"), QStringLiteral("No active session"));

    // orvzones alone lists zones; deeper paths go to zoneRequest with segments[1] as the zone id.
    if (segments[0] == QLatin1String("orvzones")) {
        if (segments.size() == 1)
            return method == "GET" ? zoneList(query) : methodNotAllowed("GET");
        return zoneRequest(request, segments);
    }
    // aps alone lists APs; deeper paths go to apRequest with segments[1] as the AP id.
    if (segments[0] == QLatin1String("aps")) {
        if (segments.size() == 1)
            return method == "GET" ? apList(query) : methodNotAllowed("GET");
        return apRequest(request, segments);
    }
    return notFound(QStringLiteral("No such resource"));
}

// The body's shape is checked before the credentials, so a missing password member gives 400, not
// 401.
SimResponse SimApi::logIn(const SimRequest& request, bool withSessionCookie)
{
    QJsonObject body;
    if (!parseObject(request.body, &body))
        return badJson();
    const QJsonValue user = body.value(QLatin1String("username"));
    const QJsonValue password = body.value(QLatin1String("password"));
    if (!user.isString() || !password.isString())
        return invalid(QStringLiteral("username and password are required"));
    // An empty configured password refuses every log-in, even one that sends an empty password.
    if (user.toString() != m_user || password.toString() != m_password || m_password.isEmpty())
        return error(401, 202, QStringLiteral("Authentication failed"),
                     QStringLiteral("Wrong user name or password"));

    SimJsonWriter w;
    w.beginObject();
    w.member("controllerVersion", m_controllerVersion);
    w.endObject();
    SimResponse r = json(w.data());
    // Without the cookie no session is recorded, so the reply looks like success yet every later
    // call gets 401.
    if (withSessionCookie) {
        // Four random 32-bit words from the system generator fill the 16 bytes, which then become
        // 32 upper-case hex digits.
        QByteArray token(16, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(token.data()), token.size() / 4);
        token = token.toHex().toUpper();
        m_sessions.insert(token);
        // The cookie is scoped to /cgw/api; its attributes are ignored by sessionOf when the tool
        // echoes them back.
        r.headers.append({QByteArrayLiteral("Set-Cookie"),
                          QByteArray(CookieName) + '=' + token + "; Path=/cgw/api; Secure; HttpOnly"});
    }
    return r;
}

// Paging errors give 400 before the model is asked; the model cuts the page from first and size.
SimResponse SimApi::zoneList(const QByteArray& query)
{
    int first = 0;
    int size = 0;
    if (!readPaging(QUrlQuery(QString::fromUtf8(query)), &first, &size))
        return invalid(QStringLiteral("listSize and index must be whole numbers"));
    return json(m_model.zoneListJson(first, size));
}

// Three shapes: {zone} takes GET, {zone}/apRebootTimeout takes PATCH and {zone}/apgroups/{group}
// takes GET. The shape is checked before the zone lookup, so an unknown path under an unknown zone
// gets the generic 404.
SimResponse SimApi::zoneRequest(const SimRequest& request, const QStringList& segments)
{
    const QByteArray& method = request.method;
    const int zone = m_model.zoneIndex(segments[1]);
    const bool isZone = segments.size() == 2;
    const bool isTimeouts = segments.size() == 3 && segments[2] == QLatin1String("apRebootTimeout");
    const bool isGroup = segments.size() == 4 && segments[2] == QLatin1String("apgroups");
    if (!isZone && !isTimeouts && !isGroup)
        return notFound(QStringLiteral("No such resource"));
    if (zone < 0)
        return notFound(QStringLiteral("Zone %1 does not exist").arg(segments[1]));
    if (isZone)
        return method == "GET" ? json(m_model.zoneJson(zone)) : methodNotAllowed("GET");
    if (isTimeouts)
        return method == "PATCH" ? patchRebootTimeouts(m_model.zones[zone], request.body)
                                 : methodNotAllowed("PATCH");
    // The group is looked up by both the zone id and the group id.
    const int group = m_model.groupIndex(segments[1], segments[3]);
    if (group < 0)
        return notFound(QStringLiteral("AP group %1 does not exist").arg(segments[3]));
    return method == "GET" ? json(m_model.apGroupJson(group)) : methodNotAllowed("GET");
}

// An optional zoneId narrows the list; a named zone that does not exist is 404, not an empty page.
SimResponse SimApi::apList(const QByteArray& query)
{
    const QUrlQuery items(QString::fromUtf8(query));
    int first = 0;
    int size = 0;
    if (!readPaging(items, &first, &size))
        return invalid(QStringLiteral("listSize and index must be whole numbers"));
    // FullyDecoded so a percent-encoded id compares equal to the stored one.
    const QString zoneId = items.queryItemValue(QStringLiteral("zoneId"), QUrl::FullyDecoded);
    if (!zoneId.isEmpty() && m_model.zoneIndex(zoneId) < 0)
        return notFound(QStringLiteral("Zone %1 does not exist").arg(zoneId));
    return json(m_model.apListJson(zoneId, first, size));
}

// Four shapes: {ap} takes PATCH, {ap}/operational/summary takes GET, {ap}/network takes PATCH, and
// {ap}/{key} takes DELETE when key is one of SimModel::overrideKeys. An unmatched shape is 404
// before the AP lookup.
SimResponse SimApi::apRequest(const SimRequest& request, const QStringList& segments)
{
    const QByteArray& method = request.method;
    const bool isAp = segments.size() == 2;
    const bool isSummary = segments.size() == 4 && segments[2] == QLatin1String("operational") &&
                           segments[3] == QLatin1String("summary");
    const bool isNetwork = segments.size() == 3 && segments[2] == QLatin1String("network");
    const bool isOverride = segments.size() == 3 && SimModel::overrideKeys().contains(segments[2]);
    if (!isAp && !isSummary && !isNetwork && !isOverride)
        return notFound(QStringLiteral("No such resource"));
    const int index = m_model.apIndex(segments[1]);
    if (index < 0)
        return notFound(QStringLiteral("AP %1 does not exist").arg(segments[1]));
    // A reference into the model's AP list, so the handlers below change the stored AP in place.
    SimAp& ap = m_model.aps[index];
    if (isAp)
        return method == "PATCH" ? patchAp(ap, request.body) : methodNotAllowed("PATCH");
    if (isSummary)
        return method == "GET" ? json(m_model.apSummaryJson(index)) : methodNotAllowed("GET");
    if (isNetwork)
        return method == "PATCH" ? patchApNetwork(ap, request.body) : methodNotAllowed("PATCH");
    return method == "DELETE" ? deleteOverride(ap, segments[2]) : methodNotAllowed("DELETE");
}

// Validates every member before writing any, so one bad field leaves the AP unchanged: unknown
// members, text types, coordinates, flags, then both radio objects.
SimResponse SimApi::patchAp(SimAp& ap, const QByteArray& body)
{
    QJsonObject o;
    if (!parseObject(body, &o))
        return badJson();
    static const QStringList allowed = {
        QStringLiteral("name"),
        QStringLiteral("description"),
        QStringLiteral("location"),
        QStringLiteral("latitude"),
        QStringLiteral("longitude"),
        QStringLiteral("wifi24"),
        QStringLiteral("wifi50"),
        QStringLiteral("wlanService24Enabled"),
        QStringLiteral("wlanService50Enabled"),
    };
    const QString unknown = unknownMember(o, allowed);
    if (!unknown.isEmpty())
        return invalid(QStringLiteral("Unknown member %1").arg(unknown));
    // A null value fails this check, so a text member is cleared with an empty string, not null.
    for (const char* text : {"name", "description", "location"}) {
        if (o.contains(QLatin1String(text)) && !o.value(QLatin1String(text)).isString())
            return invalid(QStringLiteral("%1 must be a string").arg(QLatin1String(text)));
    }
    if (o.contains(QLatin1String("latitude")) && !coordinate(o.value(QLatin1String("latitude")), 90))
        return invalid(QStringLiteral("latitude must be a decimal number from -90 to 90"));
    if (o.contains(QLatin1String("longitude")) && !coordinate(o.value(QLatin1String("longitude")), 180))
        return invalid(QStringLiteral("longitude must be a decimal number from -180 to 180"));
    for (const char* flag : {"wlanService24Enabled", "wlanService50Enabled"}) {
        if (o.contains(QLatin1String(flag)) && !o.value(QLatin1String(flag)).isBool())
            return invalid(QStringLiteral("%1 must be true or false").arg(QLatin1String(flag)));
    }
    RadioSetting radio24;
    RadioSetting radio50;
    if (o.contains(QLatin1String("wifi24"))) {
        const QString problem = readRadio(o.value(QLatin1String("wifi24")), false, &radio24);
        if (!problem.isEmpty())
            return invalid(problem);
    }
    if (o.contains(QLatin1String("wifi50"))) {
        const QString problem = readRadio(o.value(QLatin1String("wifi50")), true, &radio50);
        if (!problem.isEmpty())
            return invalid(problem);
    }

    // Everything checked: apply it all.
    if (o.contains(QLatin1String("name")))
        ap.name = o.value(QLatin1String("name")).toString();
    if (o.contains(QLatin1String("description")))
        ap.description = o.value(QLatin1String("description")).toString();
    if (o.contains(QLatin1String("location")))
        ap.location = o.value(QLatin1String("location")).toString();
    // Coordinates are stored as the text sent, so "45.50" stays "45.50".
    if (o.contains(QLatin1String("latitude")))
        ap.latitude = o.value(QLatin1String("latitude")).toString();
    if (o.contains(QLatin1String("longitude")))
        ap.longitude = o.value(QLatin1String("longitude")).toString();
    if (o.contains(QLatin1String("wlanService24Enabled")))
        ap.wlanService24Enabled = o.value(QLatin1String("wlanService24Enabled")).toBool();
    if (o.contains(QLatin1String("wlanService50Enabled")))
        ap.wlanService50Enabled = o.value(QLatin1String("wlanService50Enabled")).toBool();
    // Writing a radio marks the AP as carrying that band's override, only once; deleteOverride
    // removes the mark and resets the static values. An empty object {} still adds the override
    // while changing no setting.
    if (o.contains(QLatin1String("wifi24"))) {
        applyRadio(radio24, &ap.wifi24StaticChannel, &ap.wifi24StaticWidth, &ap.wifi24Channel,
                   &ap.wifi24ChannelWidth);
        if (!ap.overrides.contains(QLatin1String("wifi24")))
            ap.overrides.append(QStringLiteral("wifi24"));
    }
    if (o.contains(QLatin1String("wifi50"))) {
        applyRadio(radio50, &ap.wifi50StaticChannel, &ap.wifi50StaticWidth, &ap.wifi50Channel,
                   &ap.wifi50ChannelWidth);
        if (!ap.overrides.contains(QLatin1String("wifi50")))
            ap.overrides.append(QStringLiteral("wifi50"));
    }
    return noContent();
}

// ipType is required: an absent one reads as empty text and fails the Dynamic, Static or Keep
// check.
SimResponse SimApi::patchApNetwork(SimAp& ap, const QByteArray& body)
{
    QJsonObject o;
    if (!parseObject(body, &o))
        return badJson();
    static const QStringList texts = {QStringLiteral("ipType"), QStringLiteral("ip"),
                                      QStringLiteral("netmask"), QStringLiteral("gateway")};
    const QString unknown = unknownMember(o, texts);
    if (!unknown.isEmpty())
        return invalid(QStringLiteral("Unknown member %1").arg(unknown));
    for (const QString& name : texts) {
        if (o.contains(name) && !o.value(name).isString())
            return invalid(QStringLiteral("%1 must be a string").arg(name));
    }
    const QString type = o.value(QLatin1String("ipType")).toString();
    if (!QStringList{QStringLiteral("Dynamic"), QStringLiteral("Static"), QStringLiteral("Keep")}.contains(
            type))
        return invalid(QStringLiteral("ipType must be Dynamic, Static or Keep"));
    // Static needs all three addresses present; their text is not checked further, so any string
    // is stored.
    if (type == QLatin1String("Static") &&
        (!o.contains(QLatin1String("ip")) || !o.contains(QLatin1String("netmask")) ||
         !o.contains(QLatin1String("gateway"))))
        return invalid(QStringLiteral("A static address needs ip, netmask and gateway"));
    // For Dynamic and Keep only the type changes; the last ip, netmask and gateway stay in the
    // model.
    ap.ipType = type;
    if (type == QLatin1String("Static")) {
        ap.ip = o.value(QLatin1String("ip")).toString();
        ap.netmask = o.value(QLatin1String("netmask")).toString();
        ap.gateway = o.value(QLatin1String("gateway")).toString();
    }
    return noContent();
}

SimResponse SimApi::deleteOverride(SimAp& ap, const QString& key)
{
    // Removing an override the AP does not carry is no error, as on the controller.
    ap.overrides.removeAll(key);
    // For a radio key the static channel and width return to 0, meaning automatic, while the
    // running channel and width stay as they are; other keys only lose their mark.
    if (key == QLatin1String("wifi24")) {
        ap.wifi24StaticChannel = 0;
        ap.wifi24StaticWidth = 0;
    } else if (key == QLatin1String("wifi50")) {
        ap.wifi50StaticChannel = 0;
        ap.wifi50StaticWidth = 0;
    }
    return noContent();
}

// Starts from the zone's current values so an absent member keeps its value; both members are
// checked before either is written, so a bad second member leaves the first unchanged too.
SimResponse SimApi::patchRebootTimeouts(SimZone& zone, const QByteArray& body)
{
    QJsonObject o;
    if (!parseObject(body, &o))
        return badJson();
    const QString unknown = unknownMember(
        o, {QStringLiteral("gatewayLossTimeoutInSec"), QStringLiteral("serverLossTimeoutInSec")});
    if (!unknown.isEmpty())
        return invalid(QStringLiteral("Unknown member %1").arg(unknown));
    qint64 gateway = zone.gatewayLossTimeoutInSec;
    qint64 server = zone.serverLossTimeoutInSec;
    if (o.contains(QLatin1String("gatewayLossTimeoutInSec")) &&
        !wholeNumber(o.value(QLatin1String("gatewayLossTimeoutInSec")), 0, 86400, &gateway))
        return invalid(QStringLiteral("gatewayLossTimeoutInSec must be a whole number from 0 to 86400"));
    if (o.contains(QLatin1String("serverLossTimeoutInSec")) &&
        !wholeNumber(o.value(QLatin1String("serverLossTimeoutInSec")), 0, 86400, &server))
        return invalid(QStringLiteral("serverLossTimeoutInSec must be a whole number from 0 to 86400"));
    // Both values were checked to lie within 0 to 86400, which fits in int, so the narrowing loses
    // nothing.
    zone.gatewayLossTimeoutInSec = int(gateway);
    zone.serverLossTimeoutInSec = int(server);
    return noContent();
}
