#pragma once

#include "simfault.h"
#include "simoutcome.h"

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>

class QSslSocket;
class SimCore;

// One client connection: TLS, HTTP/1.1 requests read one after the other (kept alive between
// them), each answered as the core decides, faults included.
class SimConnection : public QObject
{
    Q_OBJECT
public:
    SimConnection(qintptr socketDescriptor, int id, SimCore& core, const QSslConfiguration& tls,
                  QObject* parent);

    // Closes the connection at once; the object deletes itself.
    void abort();

private:
    void readIncoming();
    // Takes the next complete request out of the input; false when it is not all there yet.
    bool takeRequest();
    void answer(const SimOutcome& outcome);
    void deliver(const SimOutcome& outcome);
    void dripNext();
    void replyDone();
    // Keeps an endless reply's output filled while the client reads it.
    void topUpEndless();
    // How a raw reply leaves the connection once it is written.
    void endRaw(SimFault::Ending ending);
    void protocolError(int status, const QByteArray& message);

    QSslSocket* m_socket;
    SimCore& m_core;
    int m_id;
    QByteArray m_input;
    bool m_busy = false;       // a request is being answered; later ones wait in m_input
    bool m_closeAfter = false; // the client asked to close after this reply
    int m_closeAfterMs = -1;   // a fault closes the connection that long after this reply
    QByteArray m_dripBody;
    int m_dripSent = 0;
    int m_pieceBytes = 1;
    int m_pieceDelayMs = 0;
    bool m_chunked = false;    // the reply being dripped goes in chunks
    QByteArray m_endlessBlock; // an endless reply's unit, repeated into a block worth a write
};
