#pragma once

#include "simfault.h"
#include "simresponse.h"

// What the connection is to do with one request: the reply, and how to send it.
struct SimOutcome
{
    SimResponse response;
    SimFault::Action action = SimFault::Action::Reply;
    int delayMs = 0;
    int partialBytes = 0;
    int pieceBytes = 1;
    int pieceDelayMs = 0;
    bool chunked = false;
    int closeAfterMs = -1;
    QByteArray rawBytes;
    QByteArray repeatUnit;
    SimFault::Ending ending = SimFault::Ending::KeepOpen;
};
