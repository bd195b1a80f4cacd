#include "processmemory.h"

#include <QFile>
#include <QList>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#include <unistd.h>
#endif

long peakMemoryKb()
{
#if defined(Q_OS_LINUX)
    // The kernel's high-water mark of this program's own memory. getrusage's figure is the same
    // for a program started by a small one, but it keeps the parent's peak across exec, and the
    // larger run is started by the driver itself.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
#endif
#if defined(Q_OS_UNIX)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
#if defined(Q_OS_MACOS)
    return long(usage.ru_maxrss / 1024); // bytes there
#else
    return long(usage.ru_maxrss);
#endif
#else
    return 0;
#endif
}

long currentMemoryKb()
{
#if defined(Q_OS_LINUX)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return long(fields.at(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024));
#else
    return 0;
#endif
}
