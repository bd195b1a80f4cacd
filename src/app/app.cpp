/*
 * Sets the application's name and version at startup, and builds the version text and the build
 * timestamp from fixed values.
 */
#include "app/app.h"

#include "app/mainmenubar.h"

App::App(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pellix"));
    setApplicationVersion(VersionText());
}

QString App::VersionText()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(MajorVersion)
        .arg(MinorVersion)
        .arg(BugVersion)
        .arg(NonReleaseVersion);
}

QDateTime App::BuildDate()
{
    return QDateTime(QDate(2019, 11, 20), QTime(0, 32, 40));
}
