#pragma once

#include "simapi.h"
#include "simfault.h"
#include "simmodel.h"
#include "simoutcome.h"
#include "simrequest.h"

#include <QAtomicInt>
#include <QList>
#include <QMutex>
#include <QRegularExpression>

// The simulator's shared state: model, sessions, faults and request log, behind one lock. The
// server thread calls process(); tests read and shape the state from their own thread.
class SimCore
{
public:
    SimCore(const QString& user, const QString& password, const QString& controllerVersion);

    // Logs the request, picks the fault that takes it (if any) and lets the model answer it.
    SimOutcome process(SimRequest request);

    QMutex mutex; // guards everything below
    SimModel model;
    SimApi api;
    QList<SimRequest> requests;
    QAtomicInt connections; // TLS connections accepted so far
    int latencyMs = 0;
    int sessionsEndAfter = 0; // requests still answered before every session ends; 0: none set

    struct ScriptedFault
    {
        SimFault fault;
        QRegularExpression pattern;
    };
    QList<ScriptedFault> faults;
};
