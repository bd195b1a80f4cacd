#include "features/overrides/aplistcsv.h"

#include "features/csv.h"

QStringList apListMacAddresses(const QString& fileText)
{
    QStringList macs;
    const QList<QStringList> records = Csv::parse(fileText);
    for (const QStringList& record : records) {
        if (record.isEmpty())
            continue;
        const QString mac = macAddressOf(record.first());
        if (!mac.isEmpty())
            macs.append(mac);
    }
    return macs;
}
