#pragma once

#include "simap.h"
#include "simapgroup.h"
#include "simfault.h"
#include "simmodel.h"
#include "simrequest.h"
#include "simzone.h"

#include <QJsonObject>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QThread;
class SimCore;
class SimServer;

// A controller for tests, the demo and benchmarks: a real HTTPS server on 127.0.0.1 that serves
// the controller's REST API as the tool uses it from an in-memory model. It runs in a thread of
// its own, so a modal wait or nested event loop in the tool never starves it. Every accessor is
// thread-safe and works on copies.
//
// Served under /cgw/api/public/v7_0 (anything else without the session cookie gets 401):
//   POST   session                          log-in; {"controllerVersion": ...} and Set-Cookie
//   GET    session                          session info; { "success" : false } (401) when unknown
//   DELETE session                          log-off (204)
//   GET    orvzones?listSize=&index=        {"totalCount","hasMore","firstIndex","list":[{"id","name"}]}
//   GET    orvzones/{zoneId}                zone, with "apRebootTimeout"
//   PATCH  orvzones/{zoneId}/apRebootTimeout        {"gatewayLossTimeoutInSec","serverLossTimeoutInSec"}
//   GET    orvzones/{zoneId}/apgroups/{groupId}     {"id","zoneId","name","description"}
//   GET    aps?listSize=&index=&zoneId=     {"totalCount","hasMore","firstIndex",
//                                            "list":[{"mac","zoneId","apGroupId","name"}]}
//                                           (no or empty zoneId: every AP; listSize defaults to 100)
//   PATCH  aps/{mac}                        name, description, location, latitude, longitude,
//                                           wifi24/wifi50 {channelWidth, channel}, wlanService24/50Enabled
//   GET    aps/{mac}/operational/summary    see SimModel::apSummaryJson
//   PATCH  aps/{mac}/network                {"ipType": "Dynamic"|"Static"|"Keep", ip, netmask, gateway}
//   DELETE aps/{mac}/{overrideKey}          removes that override (204)
// Writes answer 204 with no body. Errors carry {"message","errorCode","errorType"}: 400 for a body
// that is not a JSON object or fails validation (unknown members included), 404 for an unknown
// zone, group, AP or path, 405 for a wrong method.
class ControllerSim
{
public:
    struct Options
    {
        int zones = 3;
        int apsPerZone = 20;
        int groupsPerZone = 3;
        int latencyMs = 0; // added before every reply
        QString user;
        QString password; // no log-in succeeds while empty
        QString controllerVersion = QStringLiteral("6.1.2.0.411");
        quint16 port = 0; // 0: a free port
        quint32 seed = 1;
    };

    explicit ControllerSim(const Options& options);
    ~ControllerSim();
    ControllerSim(const ControllerSim&) = delete;
    ControllerSim& operator=(const ControllerSim&) = delete;

    // Starts listening on 127.0.0.1 in the simulator's thread; false when it could not.
    bool start();
    void stop();
    bool isRunning() const { return m_server != nullptr; }
    quint16 port() const { return m_port; }
    // "https://127.0.0.1:<port>"
    QString baseUrl() const;

    QSslCertificate certificate() const { return m_certificate; }
    // SHA-256 fingerprint of the certificate, upper-case hex pairs joined by colons.
    QString sha256() const;

    // Request log, in arrival order.
    QList<SimRequest> requests() const;
    int requestCount() const;
    // Those with that method (empty: any) whose target the pattern finds, in arrival order.
    QList<SimRequest> requestsMatching(const QByteArray& method, const QString& pathPattern) const;
    void clearRequests();
    // The log so far, emptied in the same step, so no request slips between reading and clearing
    // (for a reader that drains the log while requests arrive, as the benchmarks do).
    QList<SimRequest> takeRequests();
    // TLS connections accepted so far; stays 1 while a client keeps its connection alive.
    int connectionCount() const;

    void addFault(const SimFault& fault);
    void clearFaults();
    void setLatencyMs(int ms);

    // Sessions: how many are open, and ending them all (as a controller restart would).
    int sessionCount() const;
    void endAllSessions();
    // Every open session ends once the next n requests have been answered, as when a session
    // expires on the controller in the middle of a batch; later requests get 401.
    void endSessionsAfter(int requests);

    // The model, as copies.
    QList<SimZone> zones() const;
    std::optional<SimZone> zone(const QString& zoneId) const;
    std::optional<SimZone> zoneByName(const QString& name) const;
    QList<SimApGroup> apGroups(const QString& zoneId) const;
    QList<SimAp> aps(const QString& zoneId = QString()) const; // empty zone id: every AP
    std::optional<SimAp> ap(const QString& mac) const;         // letter case of the MAC does not matter
    // The operational summary the controller would send for that AP (empty when unknown), for a
    // test that scripts a changed one.
    QJsonObject apSummary(const QString& mac) const;

    // Shaping the model: edit it in place under the lock (look-ups are rebuilt afterwards). The
    // edit must not call back into the simulator.
    void editModel(const std::function<void(SimModel&)>& edit);
    // Replaces the AP with the same MAC, or adds it.
    void setAp(const SimAp& ap);
    bool removeAp(const QString& mac);
    void addZone(const SimZone& zone);
    void addApGroup(const SimApGroup& group);

private:
    Options m_options;
    QSslCertificate m_certificate;
    std::unique_ptr<SimCore> m_core;
    QThread* m_thread = nullptr;
    SimServer* m_server = nullptr;
    quint16 m_port = 0;
};
