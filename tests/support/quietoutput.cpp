/*
 * Wraps whatever message handler was installed before with a filter that drops two known platform
 * warnings and passes every other message on.
 */
#include "quietoutput.h"

#include <QString>
#include <QtGlobal>

namespace {
QtMessageHandler defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")) ||
        message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    defaultHandler(type, context, message);
}
} // namespace

void installQuietMessageHandler()
{
    // Installs only once: a second install would store the quiet handler as its own default and
    // recurse.
    if (!defaultHandler)
        defaultHandler = qInstallMessageHandler(quietHandler);
}
