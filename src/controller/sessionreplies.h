#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

struct ChannelReply;

// What a log-in reply means.
struct LoginReply
{
    enum class Outcome {
        NotJson,   // neither blank nor a JSON object
        NoVersion, // no "controllerVersion": the controller refused, or no reply came
        TimedOut,  // a version, but the request timed out
        NoCookie,  // a version, but no session cookie to work with
        LoggedIn,
    };
    Outcome outcome = Outcome::NotJson;
    QString version; // the version as text; "0" when the reply holds none
    QString cookie;  // the whole value of the first "Set-Cookie" header
};

LoginReply judgeLoginReply(const ChannelReply& reply);

// The value of the "Cookie" header that carries the session: byte for byte what the controller set.
QByteArray sessionCookieHeader(const QString& cookie);

struct Zone
{
    QString id;
    QString name;
};

// The zone list reply, read.
struct ZoneList
{
    bool ok = false;
    QString error;       // why the reply cannot be used, when not ok
    bool parsed = false; // the reply was JSON (an object), so compactJson holds it
    QString compactJson;
    QVector<Zone> zones; // in the controller's order
    // The reply says the controller holds more zones than it listed.
    bool incomplete = false;
    int totalCount = -1; // as reported; -1 when the reply does not say
};

// A blank reply reads as an empty object, which lacks the list.
ZoneList parseZoneList(const QString& replyText);

// Ascending by name (letter case counts only between names that are otherwise equal); zones with
// the same name keep their order.
QVector<Zone> sortedByName(QVector<Zone> zones);

// True only for the controller's exact "session ended" reply, character for character.
bool isSessionEndedReply(const QString& replyText);
