#pragma once

#include "simmodel.h"
#include "simresponse.h"

#include <QByteArray>
#include <QSet>
#include <QString>

struct SimRequest;

// The controller's REST API over the model: routes one request to its reply, checks the session
// cookie and applies writes. Not thread-safe by itself; the simulator guards it.
class SimApi
{
public:
    static constexpr const char* BasePath = "/cgw/api/public/v7_0/";
    static constexpr const char* CookieName = "JSESSIONID";

    SimApi(SimModel& model, QString user, QString password, QString controllerVersion);

    // withSessionCookie false: a log-in that succeeds replies with the version but opens no session
    // and sends no Set-Cookie (a fault tests script).
    SimResponse handle(const SimRequest& request, bool withSessionCookie = true);

    // Ends every open session, as a controller does when it restarts or times them out.
    void endAllSessions() { m_sessions.clear(); }
    int sessionCount() const { return m_sessions.size(); }

    // A JSON error body as the controller writes it.
    static SimResponse error(int status, int errorCode, const QString& errorType, const QString& message);

private:
    SimResponse logIn(const SimRequest& request, bool withSessionCookie);
    bool hasSession(const SimRequest& request) const;
    QByteArray sessionOf(const SimRequest& request) const;

    SimResponse zoneList(const QByteArray& query);
    SimResponse zoneRequest(const SimRequest& request, const QStringList& segments);
    SimResponse apList(const QByteArray& query);
    SimResponse apRequest(const SimRequest& request, const QStringList& segments);
    SimResponse patchAp(SimAp& ap, const QByteArray& body);
    SimResponse patchApNetwork(SimAp& ap, const QByteArray& body);
    SimResponse deleteOverride(SimAp& ap, const QString& key);
    SimResponse patchRebootTimeouts(SimZone& zone, const QByteArray& body);

    SimModel& m_model;
    QString m_user;
    QString m_password;
    QString m_controllerVersion;
    QSet<QByteArray> m_sessions;
};
