/*
 * Builds a seeded inventory of zones, AP groups and APs and renders it as the JSON bodies the API
 * serves. generate() fills the three public lists from a QRandomGenerator seeded from the shape,
 * so the same shape gives the same ids, MACs and attributes. It ends with reindex(), which
 * rebuilds the lookup tables by id, by MAC and by zone. Lookups return list positions or -1, and
 * the JSON methods take those positions, so reindex must run again after the lists change. List
 * bodies are paged by firstIndex and listSize inside one envelope with totalCount and hasMore.
 */
#include "simmodel.h"

#include "simjsonwriter.h"

#include <QRandomGenerator>

namespace {

// Four 32-bit draws, each padded to 8 hex digits, give 32 digits, which are cut into the
// 8-4-4-4-12 form of a UUID.
QString uuidFrom(QRandomGenerator& rng)
{
    const QString hex = QStringLiteral("%1%2%3%4")
                            .arg(rng.generate(), 8, 16, QLatin1Char('0'))
                            .arg(rng.generate(), 8, 16, QLatin1Char('0'))
                            .arg(rng.generate(), 8, 16, QLatin1Char('0'))
                            .arg(rng.generate(), 8, 16, QLatin1Char('0'));
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) +
           QLatin1Char('-') + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20, 12);
}

// The first eight zones get fixed names; later ones are numbered from one, so index 8 gives "Zone
// 9".
QString zoneName(int index)
{
    static const char* const names[] = {"Default Zone", "Staging Zone", "Campus North", "Campus South",
                                        "Warehouse",    "Head Office",  "Retail Floor", "Lab"};
    if (index < int(std::size(names)))
        return QString::fromLatin1(names[index]);
    return QStringLiteral("Zone %1").arg(index + 1);
}

// Like zoneName: index 8 gives "Z9".
QString zoneTag(int index)
{
    static const char* const tags[] = {"DZ", "SZ", "CN", "CS", "WH", "HO", "RF", "LB"};
    if (index < int(std::size(tags)))
        return QString::fromLatin1(tags[index]);
    return QStringLiteral("Z%1").arg(index + 1);
}

// Draws one element uniformly; each call uses one random number, so the order of calls decides the
// results.
template <typename T, size_t N> const T& pick(QRandomGenerator& rng, const T (&items)[N])
{
    return items[rng.bounded(int(N))];
}

// Opens the envelope object and its list array; the caller writes the items and closes both.
void writeListEnvelopeStart(SimJsonWriter& w, int totalCount, bool hasMore, int firstIndex)
{
    w.beginObject();
    w.member("totalCount", totalCount);
    w.member("hasMore", hasMore);
    w.member("firstIndex", firstIndex);
    w.key("list");
    w.beginArray();
}

} // namespace

// Built once on first use; generate draws override keys from this list by position.
const QStringList& SimModel::overrideKeys()
{
    static const QStringList keys = {
        QStringLiteral("login"),
        QStringLiteral("syslog"),
        QStringLiteral("wifi24"),
        QStringLiteral("wifi50"),
        QStringLiteral("wlanGroup24"),
        QStringLiteral("wlanGroup50"),
        QStringLiteral("smartMonitor"),
        QStringLiteral("bonjourGateway"),
        QStringLiteral("clientAdmissionControl24"),
        QStringLiteral("clientAdmissionControl50"),
        QStringLiteral("venueProfile"),
        QStringLiteral("specific"),
        QStringLiteral("channelEvaluationInterval"),
        QStringLiteral("autoChannelSelection24"),
        QStringLiteral("autoChannelSelection50"),
        QStringLiteral("picture"),
        QStringLiteral("meshOptions"),
    };
    return keys;
}

void SimModel::generate(const Shape& shape)
{
    static const char* const ouis[] = {"2C:C5:D3", "58:B6:33", "94:BF:C4", "D8:38:FC"};
    static const char* const models[] = {"CV-310", "CV-510", "CV-710", "CV-H320", "CV-T610"};
    static const char* const descriptions[] = {
        "",        "Ceiling mount", "Wall plate, corridor", "Lobby", "", "Meeting room \"Oak\"",
        "Outdoor", "Café terrace"};
    // Some entries in these tables repeat, which makes those values more likely to be drawn.
    static const int channels24[] = {1, 6, 11, 1, 6, 11, 3, 13};
    static const int channels50[] = {36,  40,  44,  48,  52,  56,  60,  64,  100, 104,
                                     108, 112, 116, 132, 136, 149, 153, 157, 161, 165};

    // Every draw below comes from this one generator in a fixed order, so adding or moving a draw
    // changes every later value for the same seed.
    QRandomGenerator rng(shape.seed);
    zones.clear();
    groups.clear();
    aps.clear();
    // A 24-bit mask drawn per seed, so MACs differ between seeds.
    const quint32 macMix = rng.generate() & 0xFFFFFF;
    // Each AP picks a group of its own zone, so every zone needs at least one group; a negative AP
    // count is treated as zero.
    const int groupsPerZone = qMax(1, shape.groupsPerZone);
    const int apsPerZone = qMax(0, shape.apsPerZone);
    aps.reserve(qMax(0, shape.zones) * apsPerZone);
    quint32 apNumber = 0;

    for (int z = 0; z < shape.zones; ++z) {
        SimZone zone;
        zone.id = uuidFrom(rng);
        zone.name = zoneName(z);
        zone.description = z == 0 ? QStringLiteral("Zone for APs that join without a rule") : QString();
        zones.append(zone);

        const int firstGroup = groups.size();
        for (int g = 0; g < groupsPerZone; ++g) {
            SimApGroup group;
            group.id = uuidFrom(rng);
            group.zoneId = zone.id;
            group.name = g == 0 ? QStringLiteral("default") : QStringLiteral("Floor %1").arg(g);
            group.description = g == 0 ? QStringLiteral("Default AP group") : QString();
            groups.append(group);
        }

        for (int n = 1; n <= apsPerZone; ++n) {
            ++apNumber;
            SimAp ap;
            // Odd multiplier and XOR are both one-to-one modulo 2^24, so MACs never repeat.
            const quint32 low = ((apNumber * 0x9E3779B1u) ^ macMix) & 0xFFFFFF;
            // The zone index picks the first three octets, cycling through the four prefixes, and
            // the low 24 bits give the last three in upper case: low 0x0A0B0C ends in ":0A:0B:0C".
            ap.mac = QStringLiteral("%1:%2:%3:%4")
                         .arg(QLatin1String(ouis[z % int(std::size(ouis))]))
                         .arg((low >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                         .arg((low >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                         .arg(low & 0xFF, 2, 16, QLatin1Char('0'))
                         .toUpper();
            ap.zoneId = zone.id;
            // groups from firstGroup on are this zone's groups, so an AP's group is always in its
            // own zone.
            ap.apGroupId = groups[firstGroup + rng.bounded(groupsPerZone)].id;
            // Names are numbered from 001 within each zone: the 7th AP of zone index 1 is
            // "SZ-AP-007".
            ap.name = QStringLiteral("%1-AP-%2").arg(zoneTag(z)).arg(n, 3, 10, QLatin1Char('0'));
            ap.description = QString::fromUtf8(pick(rng, descriptions));
            // About three APs in four get a location and seven in ten get coordinates; the others
            // keep their defaults.
            if (rng.bounded(4) != 0)
                ap.location =
                    QStringLiteral("Building %1, Floor %2").arg(1 + rng.bounded(4)).arg(rng.bounded(6));
            if (rng.bounded(10) < 7) {
                // Offsets range from 0 to 0.01999 degrees and are printed with six decimals.
                ap.latitude = QString::number(-33.8688 + rng.bounded(2000) / 100000.0, 'f', 6);
                ap.longitude = QString::number(151.2093 + rng.bounded(2000) / 100000.0, 'f', 6);
            }
            // The serial depends on apNumber and the seed, not on the generator: apNumber 1 with
            // seed 1234 gives 211900000000 + 7919 + 234 = 211900008153.
            ap.serial =
                QStringLiteral("%1").arg(211900000000LL + qint64(apNumber) * 7919 + shape.seed % 1000);
            ap.model = QString::fromLatin1(pick(rng, models));
            ap.firmwareVersion = firmwareVersion;
            // Gives 85 % Connect, 10 % Disconnect and 5 % Discovery.
            const int state = rng.bounded(100);
            ap.connectionState = state < 85   ? QStringLiteral("Connect")
                                 : state < 95 ? QStringLiteral("Disconnect")
                                              : QStringLiteral("Discovery");
            ap.wifi24Channel = pick(rng, channels24);
            ap.wifi50Channel = pick(rng, channels50);
            ap.wifi24ChannelWidth = 20;
            ap.wifi50ChannelWidth = rng.bounded(3) == 0 ? 80 : 40;
            const bool isStatic = rng.bounded(100) < 15;
            ap.ipType = isStatic ? QStringLiteral("Static") : QStringLiteral("Dynamic");
            // The last two octets come from the AP's number within its zone: n 300 in zone index 0
            // gives 10.1.1.52.
            ap.ip = QStringLiteral("10.%1.%2.%3").arg(z + 1).arg(n / 250).arg(n % 250 + 2);
            ap.netmask = QStringLiteral("255.255.0.0");
            ap.gateway = QStringLiteral("10.%1.0.1").arg(z + 1);
            // Up to three draws; a key drawn twice is kept once, so an AP gets zero to three
            // distinct overrides.
            const int overrideCount = rng.bounded(4);
            for (int k = 0; k < overrideCount; ++k) {
                const QString& key = overrideKeys()[rng.bounded(overrideKeys().size())];
                if (!ap.overrides.contains(key))
                    ap.overrides.append(key);
            }
            const bool connected = ap.connectionState == QLatin1String("Connect");
            // Only connected APs have clients and uptime, and their uptime is at least an hour.
            ap.clientCount = connected ? rng.bounded(40) : 0;
            ap.uptimeSeconds = connected ? 3600 + rng.bounded(30 * 86400) : 0;
            aps.append(ap);
        }
    }
    reindex();
}

// Every table holds list positions, so this must run after any change to zones, groups or aps.
void SimModel::reindex()
{
    m_zoneById.clear();
    m_groupById.clear();
    m_apByMac.clear();
    m_apsByZone.clear();
    for (int i = 0; i < zones.size(); ++i)
        m_zoneById.insert(zones[i].id, i);
    for (int i = 0; i < groups.size(); ++i)
        m_groupById.insert(groups[i].zoneId + QLatin1Char('/') + groups[i].id, i);
    m_apByMac.reserve(aps.size());
    for (int i = 0; i < aps.size(); ++i) {
        // MACs are stored in upper case and apIndex upper-cases its argument, so lookups ignore
        // case.
        m_apByMac.insert(aps[i].mac.toUpper(), i);
        m_apsByZone[aps[i].zoneId].append(i);
    }
}

int SimModel::zoneIndex(const QString& zoneId) const
{
    // Returns -1 for an unknown id.
    return m_zoneById.value(zoneId, -1);
}

int SimModel::groupIndex(const QString& zoneId, const QString& groupId) const
{
    return m_groupById.value(zoneId + QLatin1Char('/') + groupId, -1);
}

int SimModel::apIndex(const QString& mac) const
{
    return m_apByMac.value(mac.toUpper(), -1);
}

QVector<int> SimModel::apsOfZone(const QString& zoneId) const
{
    return m_apsByZone.value(zoneId);
}

// Example: with 5 zones, firstIndex 2 and listSize 2 list zones 2 and 3 with hasMore true, while
// listSize 10 lists zones 2 to 4 with hasMore false. The qint64 sum keeps a huge listSize from
// overflowing.
QByteArray SimModel::zoneListJson(int firstIndex, int listSize) const
{
    const int total = zones.size();
    const int end = int(qMin<qint64>(total, qint64(firstIndex) + listSize));
    SimJsonWriter w;
    writeListEnvelopeStart(w, total, end < total, firstIndex);
    for (int i = firstIndex; i < end; ++i) {
        w.beginObject();
        w.member("id", zones[i].id);
        w.member("name", zones[i].name);
        w.endObject();
    }
    w.endArray();
    w.endObject();
    return w.data();
}

QByteArray SimModel::zoneJson(int zone) const
{
    // zone must be a valid position, such as one from zoneIndex; it is not checked here.
    const SimZone& z = zones[zone];
    SimJsonWriter w;
    w.beginObject();
    w.member("id", z.id);
    w.member("name", z.name);
    w.member("description", z.description);
    w.member("countryCode", "US");
    w.member("version", firmwareVersion);
    w.key("apRebootTimeout");
    w.beginObject();
    w.member("gatewayLossTimeoutInSec", z.gatewayLossTimeoutInSec);
    w.member("serverLossTimeoutInSec", z.serverLossTimeoutInSec);
    w.endObject();
    w.endObject();
    return w.data();
}

QByteArray SimModel::apGroupJson(int group) const
{
    const SimApGroup& g = groups[group];
    SimJsonWriter w;
    w.beginObject();
    w.member("id", g.id);
    w.member("zoneId", g.zoneId);
    w.member("name", g.name);
    w.member("description", g.description);
    w.endObject();
    return w.data();
}

QByteArray SimModel::apListJson(const QString& zoneId, int firstIndex, int listSize) const
{
    QVector<int> all;
    // With no zone id every AP is listed in list order; otherwise the zone's own positions are
    // used, and an unknown zone gives an empty list.
    if (zoneId.isEmpty()) {
        all.resize(aps.size());
        for (int i = 0; i < aps.size(); ++i)
            all[i] = i;
    }
    const QVector<int>& selected = zoneId.isEmpty() ? all : m_apsByZone.value(zoneId);
    const int total = selected.size();
    const int end = int(qMin<qint64>(total, qint64(firstIndex) + listSize));
    SimJsonWriter w;
    writeListEnvelopeStart(w, total, end < total, firstIndex);
    for (int i = firstIndex; i < end; ++i) {
        const SimAp& ap = aps[selected[i]];
        w.beginObject();
        w.member("mac", ap.mac);
        w.member("zoneId", ap.zoneId);
        w.member("apGroupId", ap.apGroupId);
        w.member("name", ap.name);
        w.endObject();
    }
    w.endArray();
    w.endObject();
    return w.data();
}

// Full details of one AP by list position, with fixed administrative and registration states;
// index must come from apIndex or be otherwise valid.
QByteArray SimModel::apSummaryJson(int index) const
{
    const SimAp& ap = aps[index];
    SimJsonWriter w;
    w.beginObject();
    w.member("mac", ap.mac);
    w.member("deviceName", ap.name);
    w.member("description", ap.description);
    w.member("location", ap.location);
    w.member("latitude", ap.latitude);
    w.member("longitude", ap.longitude);
    w.member("serial", ap.serial);
    w.member("model", ap.model);
    w.member("firmwareVersion", ap.firmwareVersion);
    w.member("zoneId", ap.zoneId);
    w.member("apGroupId", ap.apGroupId);
    w.member("connectionState", ap.connectionState);
    w.member("administrativeState", "Unlocked");
    w.member("registrationState", "Approved");
    w.member("wifi24Channel", ap.wifi24Channel);
    w.member("wifi50Channel", ap.wifi50Channel);
    w.member("wifi24ChannelWidth", ap.wifi24ChannelWidth);
    w.member("wifi50ChannelWidth", ap.wifi50ChannelWidth);
    w.member("wlanService24Enabled", ap.wlanService24Enabled);
    w.member("wlanService50Enabled", ap.wlanService50Enabled);
    w.member("ipType", ap.ipType);
    w.member("ip", ap.ip);
    w.member("netmask", ap.netmask);
    w.member("gateway", ap.gateway);
    w.member("clientCount", ap.clientCount);
    w.member("uptime", ap.uptimeSeconds);
    w.endObject();
    return w.data();
}
