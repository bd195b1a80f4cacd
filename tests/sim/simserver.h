#pragma once

#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>

class SimConnection;
class SimCore;

// The listening socket on 127.0.0.1; lives in the simulator's own thread.
class SimServer : public QTcpServer
{
    Q_OBJECT
public:
    SimServer(SimCore& core, const QSslConfiguration& tls);

    Q_INVOKABLE bool listenOn(quint16 port);
    // Stops listening and closes every connection.
    Q_INVOKABLE void shutdown();

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    SimCore& m_core;
    QSslConfiguration m_tls;
    QList<QPointer<SimConnection>> m_connections;
};
