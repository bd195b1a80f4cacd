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

RequestRecord::Headers RequestRecord::shared(const Headers& headers)
{
    for (const Headers& known : std::as_const(m_headerSets)) {
        if (known == headers)
            return known;
    }
    // A request with a body tells its length, so such sets seldom repeat; this runs while the
    // tool's phase is timed, so they are kept as they came.
    for (const auto& header : headers) {
        if (header.first.compare("content-length", Qt::CaseInsensitive) == 0)
            return headers;
    }
    if (m_headerSets.size() < MaxSharedSets)
        m_headerSets.append(headers);
    return headers;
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
