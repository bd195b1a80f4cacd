/*
 * Builds the request paths and PATCH bodies of the override removal. Every path starts from the
 * AP's own path under /v7_0/aps/. A key deletion adds a slash and the key, and the IP mode request
 * adds /network. Each radio choice other than Skip gives one request that carries its band's
 * report texts.
 */
#include "features/overrides/settingrequest.h"

namespace {

ApiPath apPath(const QString& mac)
{
    return ApiPath(QStringLiteral("/v7_0/aps/")).segment(mac);
}

void addRadioRequest(QVector<SettingRequest>& requests, RadioServiceChoice choice, const QString& member,
                     const ApiPath& path, const QString& band)
{
    if (choice == RadioServiceChoice::Skip)
        return;
    // On sends true and Off sends false: 2G set to Off gives the body {"wlanService24Enabled":
    // false} and the Error cell prefix "2G (".
    const QString value = choice == RadioServiceChoice::On ? QStringLiteral("true") : QStringLiteral("false");
    requests.append({QStringLiteral("{\"") + member + QStringLiteral("\": ") + value + QLatin1Char('}'), path,
                     band + QStringLiteral(", "), band + QStringLiteral(" ("),
                     QStringLiteral(" - ") + band + QStringLiteral(" ERROR")});
}

} // namespace

ApiPath overrideKeyPath(const QString& mac, const QString& key)
{
    return apPath(mac).text(QStringLiteral("/")).segment(key);
}

QVector<SettingRequest> settingRequests(const OverrideRemovalPlan& plan, const QString& mac)
{
    QVector<SettingRequest> requests;
    const ApiPath path = apPath(mac);
    addRadioRequest(requests, plan.radio24, QStringLiteral("wlanService24Enabled"), path,
                    QStringLiteral("2G"));
    addRadioRequest(requests, plan.radio50, QStringLiteral("wlanService50Enabled"), path,
                    QStringLiteral("5G"));
    if (plan.ipMode == IpModeChoice::ForceDynamic) {
        requests.append({QStringLiteral("{\"ipType\": \"Dynamic\"}"),
                         ApiPath(path).text(QStringLiteral("/network")), QStringLiteral("IP, "),
                         QStringLiteral("IP ("), QStringLiteral(" - IP ERROR")});
    }
    return requests;
}
