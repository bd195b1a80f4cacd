/*
 * Splits a command line into name=value pairs, and supplies the process's own command line as one
 * text to split.
 */
#include "app/commandline.h"

#include <QCoreApplication>
#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QList<QPair<QString, QString>> commandLineOptions(const QString& commandLine)
{
    QList<QPair<QString, QString>> options;
    // Consecutive blanks give empty tokens, which have no "=" and are skipped; "user=a=b" yields
    // the name "user" and the value "a=b".
    const QStringList tokens = commandLine.split(QLatin1Char(' '));
    for (const QString& token : tokens) {
        const int equals = token.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        options.append({token.left(equals), token.mid(equals + 1)});
    }
    return options;
}

QString processCommandLine()
{
#ifdef Q_OS_WIN
    // The text as the process received it: the parsed arguments have lost their quotes.
    return QString::fromWCharArray(GetCommandLineW());
#else
    return QCoreApplication::arguments().join(QLatin1Char(' '));
#endif
}
