/*
 * Keeps the chosen override keys in step with the option list's boxes and formats them for the
 * log.
 */
#include "features/overrides/overrideoptions.h"

void applyOptionToggle(QStringList& chosenKeys, const QString& key, bool checked)
{
    if (checked)
        chosenKeys.append(key);
    else
        chosenKeys.removeOne(key);
}

QString listArrayLine(const QStringList& chosenKeys)
{
    // The number shown is the size minus one, so an empty list prints "(-1)", and the keys a and b
    // give "List Array: (1)a,b,".
    QString line =
        QStringLiteral("List Array: (") + QString::number(chosenKeys.size() - 1) + QLatin1Char(')');
    for (const QString& key : chosenKeys)
        line += key + QLatin1Char(',');
    return line + QLatin1Char('\n');
}
