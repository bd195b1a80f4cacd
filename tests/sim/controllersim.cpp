/*
 * Runs the simulated controller's server on a thread of its own and gives the calling thread
 * access to the shared SimCore. The constructor generates the model from the options. `start`
 * makes a certificate and a TLS configuration, moves a SimServer to a new thread and blocks until
 * it is listening. `stop` shuts the server down and joins the thread. The request log, faults,
 * sessions and model are read and changed only under the core's mutex and handed out as copies.
 * `connectionCount` reads an atomic instead, and every model change goes through `editModel`,
 * which rebuilds the look-ups afterwards.
 */
#include "controllersim.h"

#include "simcertificate.h"
#include "simcore.h"
#include "simserver.h"

#include <QJsonDocument>
#include <QMutexLocker>
#include <QSslConfiguration>
#include <QSslKey>
#include <QThread>

#include <utility>

// The core receives the log-in credentials and the version before the model is generated.
ControllerSim::ControllerSim(const Options& options)
    : m_options(options),
      m_core(std::make_unique<SimCore>(options.user, options.password, options.controllerVersion))
{
    SimModel::Shape shape;
    shape.zones = options.zones;
    shape.apsPerZone = options.apsPerZone;
    shape.groupsPerZone = options.groupsPerZone;
    shape.seed = options.seed;
    m_core->model.generate(shape);
    // Latency is copied directly here; later changes go through setLatencyMs under the lock.
    m_core->latencyMs = options.latencyMs;
}

ControllerSim::~ControllerSim()
{
    // The server holds a reference to `*m_core`, so the thread is stopped and joined before the
    // core is destroyed with the members.
    stop();
}

bool ControllerSim::start()
{
    // A second start while running is a no-op that reports success.
    if (m_server)
        return true;
    // A new self-signed certificate is made on every start and kept, so `certificate()` and
    // `sha256()` describe what clients are served.
    const SimCertificate made = SimCertificate::generate();
    if (made.isNull())
        return false;
    m_certificate = made.certificate;

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(made.certificate);
    tls.setPrivateKey(made.key);
    // Clients are not asked for a certificate.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    tls.setProtocol(QSsl::TlsV1_2OrLater);

    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("ControllerSim"));
    // The server gets no parent, so it can be moved to the new thread.
    m_server = new SimServer(*m_core, tls);
    // The server is moved before the thread starts, so its slots run on the simulator thread from
    // the first event.
    m_server->moveToThread(m_thread);
    m_thread->start();
    bool listening = false;
    // BlockingQueuedConnection runs `listenOn` on the simulator thread and waits for its result,
    // so `listening` and the port are settled when the call returns.
    QMetaObject::invokeMethod(m_server, "listenOn", Qt::BlockingQueuedConnection,
                              Q_RETURN_ARG(bool, listening), Q_ARG(quint16, m_options.port));
    if (!listening) {
        // On failure the thread is torn down and `m_server` cleared, so a later start begins again
        // from scratch.
        stop();
        return false;
    }
    // With port 0 in the options, this reads the free port the server was given.
    m_port = m_server->serverPort();
    return true;
}

void ControllerSim::stop()
{
    // Calling stop without a prior start, or a second time, does nothing.
    if (!m_thread)
        return;
    if (m_server) {
        // The shutdown runs on the simulator thread, and the caller waits for it to finish.
        QMetaObject::invokeMethod(m_server, "shutdown", Qt::BlockingQueuedConnection);
        // The server is deleted on its own thread once the thread's event loop has ended.
        QObject::connect(m_thread, &QThread::finished, m_server, &QObject::deleteLater);
    }
    m_thread->quit();
    // The thread is waited for before it is deleted, since deleting a running QThread is not
    // allowed.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // After this, isRunning reports false and port and baseUrl read 0; the certificate is kept.
    m_server = nullptr;
    m_port = 0;
}

QString ControllerSim::baseUrl() const
{
    // Before start, or after stop, this gives port 0.
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

QString ControllerSim::sha256() const
{
    return QString::fromLatin1(m_certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

QList<SimRequest> ControllerSim::requests() const
{
    QMutexLocker lock(&m_core->mutex);
    return m_core->requests;
}

int ControllerSim::requestCount() const
{
    QMutexLocker lock(&m_core->mutex);
    return m_core->requests.size();
}

QList<SimRequest> ControllerSim::requestsMatching(const QByteArray& method, const QString& pathPattern) const
{
    // The pattern is not anchored, so a match anywhere in the target counts: "orvzones" finds
    // every zone path. Use ^ and $ to match the whole target.
    const QRegularExpression pattern(pathPattern);
    QList<SimRequest> found;
    // The loop runs over the copy returned by `requests()`, so the lock is held only while
    // copying, not while matching.
    for (const SimRequest& r : requests()) {
        if ((method.isEmpty() || r.method == method) && pattern.match(QString::fromUtf8(r.path)).hasMatch())
            found.append(r);
    }
    return found;
}

void ControllerSim::clearRequests()
{
    QMutexLocker lock(&m_core->mutex);
    m_core->requests.clear();
}

QList<SimRequest> ControllerSim::takeRequests()
{
    QMutexLocker lock(&m_core->mutex);
    // The log is swapped for an empty list under the same lock that read it.
    return std::exchange(m_core->requests, QList<SimRequest>());
}

int ControllerSim::connectionCount() const
{
    // The count is an atomic read with acquire ordering and takes no mutex.
    return m_core->connections.loadAcquire();
}

void ControllerSim::addFault(const SimFault& fault)
{
    QMutexLocker lock(&m_core->mutex);
    // The fault's pattern is compiled once, here, and stored next to the fault.
    m_core->faults.append({fault, QRegularExpression(fault.pathPattern)});
}

void ControllerSim::clearFaults()
{
    QMutexLocker lock(&m_core->mutex);
    m_core->faults.clear();
}

void ControllerSim::setLatencyMs(int ms)
{
    QMutexLocker lock(&m_core->mutex);
    m_core->latencyMs = ms;
}

int ControllerSim::sessionCount() const
{
    QMutexLocker lock(&m_core->mutex);
    return m_core->api.sessionCount();
}

void ControllerSim::endAllSessions()
{
    QMutexLocker lock(&m_core->mutex);
    m_core->api.endAllSessions();
}

void ControllerSim::endSessionsAfter(int requests)
{
    QMutexLocker lock(&m_core->mutex);
    m_core->sessionsEndAfter = requests;
}

QList<SimZone> ControllerSim::zones() const
{
    QMutexLocker lock(&m_core->mutex);
    // Copies the model's zones into a QList.
    return QList<SimZone>(m_core->model.zones.begin(), m_core->model.zones.end());
}

std::optional<SimZone> ControllerSim::zone(const QString& zoneId) const
{
    QMutexLocker lock(&m_core->mutex);
    // A negative index means the zone id is unknown.
    const int i = m_core->model.zoneIndex(zoneId);
    if (i < 0)
        return std::nullopt;
    return m_core->model.zones[i];
}

std::optional<SimZone> ControllerSim::zoneByName(const QString& name) const
{
    QMutexLocker lock(&m_core->mutex);
    // This is a linear scan, so when names repeat the first zone in model order wins.
    for (const SimZone& z : std::as_const(m_core->model.zones)) {
        if (z.name == name)
            return z;
    }
    return std::nullopt;
}

QList<SimApGroup> ControllerSim::apGroups(const QString& zoneId) const
{
    QMutexLocker lock(&m_core->mutex);
    QList<SimApGroup> out;
    for (const SimApGroup& g : std::as_const(m_core->model.groups)) {
        if (g.zoneId == zoneId)
            out.append(g);
    }
    return out;
}

QList<SimAp> ControllerSim::aps(const QString& zoneId) const
{
    QMutexLocker lock(&m_core->mutex);
    const SimModel& model = m_core->model;
    // An empty id returns every AP in model order.
    if (zoneId.isEmpty())
        return QList<SimAp>(model.aps.begin(), model.aps.end());
    QList<SimAp> out;
    // `apsOfZone` gives indices into `model.aps`.
    for (int i : model.apsOfZone(zoneId))
        out.append(model.aps[i]);
    return out;
}

std::optional<SimAp> ControllerSim::ap(const QString& mac) const
{
    QMutexLocker lock(&m_core->mutex);
    const int i = m_core->model.apIndex(mac);
    if (i < 0)
        return std::nullopt;
    return m_core->model.aps[i];
}

QJsonObject ControllerSim::apSummary(const QString& mac) const
{
    QMutexLocker lock(&m_core->mutex);
    const int i = m_core->model.apIndex(mac);
    if (i < 0)
        return QJsonObject();
    // The summary is produced as JSON bytes and parsed back; bytes that fail to parse give an
    // empty object.
    return QJsonDocument::fromJson(m_core->model.apSummaryJson(i)).object();
}

void ControllerSim::editModel(const std::function<void(SimModel&)>& edit)
{
    QMutexLocker lock(&m_core->mutex);
    edit(m_core->model);
    // Rebuilding after every edit keeps the index look-ups in step with the lists the edit
    // changed.
    m_core->model.reindex();
}

void ControllerSim::setAp(const SimAp& ap)
{
    editModel([&ap](SimModel& model) {
        // This look-up is valid because the previous `editModel` call rebuilt the index.
        const int i = model.apIndex(ap.mac);
        if (i >= 0)
            model.aps[i] = ap;
        else
            model.aps.append(ap);
    });
}

bool ControllerSim::removeAp(const QString& mac)
{
    bool removed = false;
    editModel([&](SimModel& model) {
        const int i = model.apIndex(mac);
        if (i >= 0) {
            // `removeAt` shifts the later APs down by one; the `reindex` after the edit corrects
            // their indices.
            model.aps.removeAt(i);
            removed = true;
        }
    });
    return removed;
}

void ControllerSim::addZone(const SimZone& zone)
{
    // The zone is appended without checking whether its id is already in use.
    editModel([&zone](SimModel& model) { model.zones.append(zone); });
}

void ControllerSim::addApGroup(const SimApGroup& group)
{
    editModel([&group](SimModel& model) { model.groups.append(group); });
}
