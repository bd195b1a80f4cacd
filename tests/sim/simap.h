#pragma once

#include <QString>
#include <QStringList>

// One access point as the simulated controller holds it: its configuration (what the tool writes)
// and its operational state (what the summaries report).
struct SimAp
{
    QString mac; // upper case, colon-joined
    QString zoneId;
    QString apGroupId;
    QString name;
    QString description;
    QString location;
    QString latitude; // text, as the controller stores GPS positions; empty when unset
    QString longitude;
    QString serial;
    QString model;
    QString firmwareVersion;
    QString connectionState; // "Connect", "Disconnect", "Discovery", ...

    // Operational radio state.
    int wifi24Channel = 1;
    int wifi50Channel = 36;
    int wifi24ChannelWidth = 20;
    int wifi50ChannelWidth = 40;
    // Static radio settings written to the AP; channel 0 means automatic selection.
    int wifi24StaticChannel = 0;
    int wifi24StaticWidth = 0;
    int wifi50StaticChannel = 0;
    int wifi50StaticWidth = 0;
    bool wlanService24Enabled = true;
    bool wlanService50Enabled = true;

    QString ipType; // "Dynamic", "Static" or "Keep"
    QString ip;
    QString netmask;
    QString gateway;

    QStringList overrides; // AP-level override keys the AP carries
    int clientCount = 0;
    qint64 uptimeSeconds = 0;
};
