#include "peakmemory.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

long peakMemoryKb()
{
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
