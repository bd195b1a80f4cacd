#pragma once

#include <QString>

// What one phase of a run measured: the tool through its window, and the same requests sent by
// the floor clients.
struct PhaseResult
{
    QString name;
    int requests = 0;  // sent by the tool during the phase
    double wallMs = 0; // the tool's handler, from its call to its return
    double worstGapMs = 0;
    double worstGapStartMs = 0; // since the phase began
    long peakKb = 0;            // peak resident memory of the process after the phase
    double floorMs = 0;         // the same requests on one kept-alive connection
    int newConnectionSample = 0;
    double newConnectionMs = 0; // that many of them, each on a new connection
    QString problem;            // empty when the phase did what it should

    double msPerRequest() const { return requests > 0 ? wallMs / requests : 0; }
    double floorMsPerRequest() const { return requests > 0 ? floorMs / requests : 0; }
    double newConnectionMsPerRequest() const
    {
        return newConnectionSample > 0 ? newConnectionMs / newConnectionSample : 0;
    }
    double ratioToFloor() const { return floorMs > 0 ? wallMs / floorMs : 0; }
};
