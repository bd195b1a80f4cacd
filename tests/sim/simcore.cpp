/*
 * Runs every parsed request through one locked step. The step picks a scripted fault, fills the
 * SimOutcome the connection acts on, asks SimApi for the reply when one is due, logs the request
 * and advances the session countdown. Every outcome gets the core's latency, plus the fault's
 * framing, pacing and closing fields when a fault matched.
 */
#include "simcore.h"

#include <QMutexLocker>

// model is declared before api, so it exists before api is built over it.
SimCore::SimCore(const QString& user, const QString& password, const QString& controllerVersion)
    : api(model, user, password, controllerVersion)
{
}

SimOutcome SimCore::process(SimRequest request)
{
    // The lock is held for the whole call, so a test thread sees the fault choice, the model
    // change and the log entry together.
    QMutexLocker lock(&mutex);
    const SimFault* fault = nullptr;
    SimFault taken;
    // The first fault whose method (empty matches any) and path pattern both match takes the
    // request.
    for (int i = 0; i < faults.size(); ++i) {
        ScriptedFault& f = faults[i];
        if (!f.fault.method.isEmpty() && f.fault.method != request.method)
            continue;
        if (!f.pattern.match(QString::fromUtf8(request.path)).hasMatch())
            continue;
        // A copy is taken, because removing the entry below would otherwise leave the pointer
        // dangling.
        taken = f.fault;
        fault = &taken;
        // A count of 2 lets two requests take the fault before it is removed; Always never counts
        // down. The loop breaks right after removeAt.
        if (f.fault.remaining != SimFault::Always && --f.fault.remaining <= 0)
            faults.removeAt(i);
        break;
    }

    SimOutcome out;
    out.delayMs = latencyMs;
    if (fault) {
        out.action =
            fault->action == SimFault::Action::LoginWithoutCookie ? SimFault::Action::Reply : fault->action;
        out.delayMs += fault->delayMs;
        out.partialBytes = fault->partialBytes;
        out.pieceBytes = fault->pieceBytes;
        out.pieceDelayMs = fault->pieceDelayMs;
        out.chunked = fault->chunked;
        out.closeAfterMs = fault->closeAfterMs;
        out.rawBytes = fault->rawBytes;
        out.repeatUnit = fault->repeatUnit;
        out.ending = fault->ending;
    }
    // Stall, Drop and Raw send no model reply, so the model is not asked and the logged status is
    // 0.
    const bool lost =
        fault && (fault->action == SimFault::Action::Stall || fault->action == SimFault::Action::Drop ||
                  fault->action == SimFault::Action::Raw);
    if (fault && fault->status != 0) {
        out.response.status = fault->status;
        out.response.headers = fault->headers;
        out.response.body = fault->body;
    } else if (!lost) {
        const bool withCookie = !(fault && fault->action == SimFault::Action::LoginWithoutCookie);
        out.response = api.handle(request, withCookie);
        if (fault)
            out.response.headers += fault->headers;
    }
    request.status = lost ? 0 : out.response.status;
    requests.append(std::move(request));
    // Once the countdown reaches zero every session ends; the request that brings it to zero has
    // already been answered with its session.
    if (sessionsEndAfter > 0 && --sessionsEndAfter == 0)
        api.endAllSessions();
    return out;
}
