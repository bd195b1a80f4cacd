/*
 * Accepts clients on the loopback address and wraps each accepted socket in a SimConnection that
 * shares the core and TLS settings; shutdown stops listening and deletes the connections still
 * alive.
 */
#include "simserver.h"

#include "simconnection.h"
#include "simcore.h"

SimServer::SimServer(SimCore& core, const QSslConfiguration& tls) : m_core(core), m_tls(tls) {}

bool SimServer::listenOn(quint16 port)
{
    return listen(QHostAddress::LocalHost, port);
}

void SimServer::shutdown()
{
    close();
    for (const QPointer<SimConnection>& c : std::as_const(m_connections)) {
        if (c)
            delete c.data();
    }
    m_connections.clear();
}

void SimServer::incomingConnection(qintptr socketDescriptor)
{
    // Ids count from 1: fetchAndAddOrdered returns the old value, so the first connection gets 0 +
    // 1.
    const int id = m_core.connections.fetchAndAddOrdered(1) + 1;
    m_connections.removeAll(nullptr);
    m_connections.append(new SimConnection(socketDescriptor, id, m_core, m_tls, this));
}
