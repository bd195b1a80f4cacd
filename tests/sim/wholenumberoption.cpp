/*
 * Reads an optional integer command-line option into *out, leaving *out alone when the option is
 * absent.
 */
#include "wholenumberoption.h"

#include <QTextStream>

bool readWholeNumberOption(const QCommandLineParser& parser, const QString& name, int low, int high, int* out)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    // A value that is not a number, such as "7x", sets ok to false; with low 1 and high 10, "11"
    // is refused the same way.
    if (!ok || value < low || value > high) {
        QTextStream(stderr) << "--" << name << " takes a whole number from " << low << " to " << high << "\n";
        return false;
    }
    *out = value;
    return true;
}
