#pragma once

#include <QString>

// One AP group of a zone.
struct SimApGroup
{
    QString id;
    QString zoneId;
    QString name;
    QString description;
};
