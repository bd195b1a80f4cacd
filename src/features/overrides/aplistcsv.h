#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The MAC addresses of an AP list file, in file order: one per record whose first field is a MAC
// address (see macAddressOf); every other record and every further field is ignored. An address
// that stands on two records is listed twice.
QStringList apListMacAddresses(const QString& fileText);
QStringList apListMacAddresses(const QList<QStringList>& records);
