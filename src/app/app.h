#pragma once

#include <QApplication>
#include <QDateTime>

// The application object: the platform's application plus the tool's version data.
class App : public QApplication
{
    Q_OBJECT
public:
    App(int& argc, char** argv);

    static constexpr int MajorVersion = 5;
    static constexpr int MinorVersion = 0;
    static constexpr int BugVersion = 0;
    static constexpr int NonReleaseVersion = 29;
    static constexpr int StageCode = 3; // final release
    static QString LongVersion() { return QString(); }
    static QString ShortVersion() { return QString(); }
    static QString PackageInfo() { return QString(); }

    // "5.0.0.29"
    static QString VersionText();
    // A fresh value on every call, so a caller may change its copy freely.
    static QDateTime BuildDate();
};
