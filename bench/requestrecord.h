#pragma once

#include "simrequest.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>

class ControllerSim;

// The requests of one phase, taken from the simulator's log while the phase runs, so the log
// never holds a whole batch, and kept small: what the floor clients need of each, with the few
// distinct header sets and methods shared between requests.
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
    const Headers& shared(Headers headers);
    const QByteArray& shared(const QByteArray& method);

    bool m_keeping = true;
    int m_count = 0;
    QList<SimRequest> m_requests;
    QVector<Headers> m_headerSets;
    QVector<QByteArray> m_methods;
};
