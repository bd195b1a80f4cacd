#pragma once

#include <QString>

// One zone of the simulated controller, with the AP reboot time-outs the tool writes.
struct SimZone
{
    QString id;
    QString name;
    QString description;
    int gatewayLossTimeoutInSec = 1800;
    int serverLossTimeoutInSec = 7200;
};
