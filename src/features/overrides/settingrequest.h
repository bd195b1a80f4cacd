#pragma once

#include "controller/apipath.h"
#include "features/overrides/overrideremovalplan.h"

#include <QString>
#include <QVector>

// One PATCH of an AP's radio service or IP mode, with the texts that report its outcome.
struct SettingRequest
{
    QString body;        // sent and logged as it stands
    ApiPath path;        // below CVURL, the MAC percent-encoded
    QString okEntry;     // appended to the AP's "OK" cell
    QString errorPrefix; // the AP's "Error" cell gets this, the reply and "), "
    QString errorMarker; // logged before the reply of a failed request
};

// The path that deletes one override of an AP; MAC and key are percent-encoded segments.
ApiPath overrideKeyPath(const QString& mac, const QString& key);

// The setting requests of one AP, in the order 2.4 GHz radio, 5 GHz radio, IP mode; a "Skip"
// choice gives none.
QVector<SettingRequest> settingRequests(const OverrideRemovalPlan& plan, const QString& mac);
