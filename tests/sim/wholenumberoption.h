#pragma once

#include <QCommandLineParser>
#include <QString>

// Reads a whole-number option of a command-line tool (the simulator, the benchmarks). An option
// not given leaves *out as it is; a value that is no whole number from low to high is reported on
// standard error and gives false.
bool readWholeNumberOption(const QCommandLineParser& parser, const QString& name, int low, int high,
                           int* out);
