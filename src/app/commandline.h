#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The name=value options of a command line given as one text. Every blank ends a token and
// no quoting is recognised; a token without "=" is skipped. The value is everything after the
// first "=", so a password may itself hold "=".
QList<QPair<QString, QString>> commandLineOptions(const QString& commandLine);

// The process command line as one text, the program's path first: on Windows the system's raw
// text, quotes included; elsewhere the arguments joined by blanks.
QString processCommandLine();
