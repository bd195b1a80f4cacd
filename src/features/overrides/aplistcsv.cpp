/*
 * Collects the MAC addresses of an AP list file. The file text is parsed as CSV, and each record's
 * first field is kept when macAddressOf accepts it, in file order.
 */
#include "features/overrides/aplistcsv.h"

#include "features/csv.h"

QStringList apListMacAddresses(const QString& fileText)
{
    return apListMacAddresses(Csv::parse(fileText));
}

QStringList apListMacAddresses(const QList<QStringList>& records)
{
    QStringList macs;
    for (const QStringList& record : records) {
        if (record.isEmpty())
            continue;
        const QString mac = macAddressOf(record.first());
        if (!mac.isEmpty())
            macs.append(mac);
    }
    return macs;
}
