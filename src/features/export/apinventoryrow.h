#pragma once

#include <QString>

// One AP of the inventory export, as its values will stand in the file. The two channel-width
// columns of the file have no member: the export leaves them empty for the user to fill in.
struct ApInventoryRow
{
    QString mac;
    QString name;
    QString description;
    QString location;
    QString latitude;
    QString longitude;
    QString wifi24Channel;
    QString wifi50Channel;
    QString serial;
    QString connectionState;
    QString model;
    QString ipType;
    QString ip;
};
