#include "features/overrides/settingrequest.h"

#include "controller/apiurl.h"

namespace {

QString apPath(const QString& mac)
{
    return QStringLiteral("/v7_0/aps/") + encodePathSegment(mac);
}

void addRadioRequest(QVector<SettingRequest>& requests, RadioServiceChoice choice, const QString& member,
                     const QString& path, const QString& band)
{
    if (choice == RadioServiceChoice::Skip)
        return;
    const QString value = choice == RadioServiceChoice::On ? QStringLiteral("true") : QStringLiteral("false");
    requests.append({QStringLiteral("{\"") + member + QStringLiteral("\": ") + value + QLatin1Char('}'), path,
                     band + QStringLiteral(", "), band + QStringLiteral(" ("),
                     QStringLiteral(" - ") + band + QStringLiteral(" ERROR")});
}

} // namespace

QString overrideKeyPath(const QString& mac, const QString& key)
{
    return apPath(mac) + QLatin1Char('/') + encodePathSegment(key);
}

QVector<SettingRequest> settingRequests(const OverrideRemovalPlan& plan, const QString& mac)
{
    QVector<SettingRequest> requests;
    const QString path = apPath(mac);
    addRadioRequest(requests, plan.radio24, QStringLiteral("wlanService24Enabled"), path,
                    QStringLiteral("2G"));
    addRadioRequest(requests, plan.radio50, QStringLiteral("wlanService50Enabled"), path,
                    QStringLiteral("5G"));
    if (plan.ipMode == IpModeChoice::ForceDynamic) {
        requests.append({QStringLiteral("{\"ipType\": \"Dynamic\"}"), path + QStringLiteral("/network"),
                         QStringLiteral("IP, "), QStringLiteral("IP ("), QStringLiteral(" - IP ERROR")});
    }
    return requests;
}
