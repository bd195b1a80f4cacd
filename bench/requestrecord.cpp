#include "requestrecord.h"

#include "controllersim.h"

namespace {
const int MaxSharedSets = 16;
}

void RequestRecord::drain(ControllerSim& sim)
{
    const QList<SimRequest> taken = sim.takeRequests();
    m_count += int(taken.size());
    if (!m_keeping)
        return;
    for (const SimRequest& request : taken) {
        SimRequest kept;
        kept.method = shared(request.method);
        kept.path = request.path;
        kept.headers = shared(request.headers);
        kept.body = request.body;
        kept.status = request.status;
        m_requests.append(kept);
    }
}

void RequestRecord::clear()
{
    m_count = 0;
    m_requests.clear();
    m_headerSets.clear();
    m_methods.clear();
}

const RequestRecord::Headers& RequestRecord::shared(Headers headers)
{
    // The client writes these itself, and the body length is all that tells most sets apart.
    headers.removeIf([](const QPair<QByteArray, QByteArray>& header) {
        const QByteArray name = header.first.toLower();
        return name == "host" || name == "content-length" || name == "connection";
    });
    for (const Headers& known : std::as_const(m_headerSets)) {
        if (known == headers)
            return known;
    }
    // A phase has a handful; should a header change on every request, sharing would not pay.
    if (m_headerSets.size() >= MaxSharedSets)
        m_headerSets.removeFirst();
    m_headerSets.append(headers);
    return m_headerSets.last();
}

const QByteArray& RequestRecord::shared(const QByteArray& method)
{
    for (const QByteArray& known : std::as_const(m_methods)) {
        if (known == method)
            return known;
    }
    m_methods.append(method);
    return m_methods.last();
}
