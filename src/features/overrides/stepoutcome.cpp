#include "features/overrides/stepoutcome.h"

#include "controller/requestchannel.h"
#include "features/overrides/settingrequest.h"

StepOutcome keyRemovalOutcome(const QString& key, const ChannelReply& reply)
{
    if (reply.isSuccess())
        return {true, QStringLiteral(" (OK!) .. "), key + QStringLiteral(", ")};
    const QString reason = reply.failureText();
    return {false, QStringLiteral(" (ERROR: ") + reason + QStringLiteral(") .. "),
            key + QStringLiteral(" (") + reason + QStringLiteral("), ")};
}

StepOutcome settingOutcome(const SettingRequest& request, const ChannelReply& reply)
{
    if (reply.isSuccess())
        return {true, QStringLiteral("...OK!\n"), request.okEntry};
    const QString reason = reply.failureText();
    return {false, request.errorMarker + QLatin1Char('\n') + reason + QLatin1Char('\n'),
            request.errorPrefix + reason + QStringLiteral("), ")};
}
