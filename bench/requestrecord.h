#pragma once

#include "simrequest.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>

class ControllerSim;

// The requests of one phase, taken from the simulator's log while the phase runs, so the log
// never holds a whole batch, and kept small: the few distinct header sets and methods are
// shared between requests.
class RequestRecord
{
public:
    // Kept (the default), or only counted.
    void setKeeping(bool keep) { m_keeping = keep; }
    // Moves what the simulator logged since the last call into the record.
    void drain(ControllerSim& sim);
    void clear();
    int count() const { return m_count; }
    const QList<SimRequest>& requests() const { return m_requests; }

private:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    Headers shared(const Headers& headers);
    const QByteArray& shared(const QByteArray& method);

    bool m_keeping = true;
    int m_count = 0;
    QList<SimRequest> m_requests;
    QVector<Headers> m_headerSets;
    QVector<QByteArray> m_methods;
};
