/*
 * Turns the reply to one override-removal request into its log piece and its cell entry. A key's
 * entries name the key, while a setting's entries come from the texts its SettingRequest carries.
 */
#include "features/overrides/stepoutcome.h"

#include "controller/requestchannel.h"
#include "features/overrides/settingrequest.h"
#include "features/replyreading.h"

StepOutcome keyRemovalOutcome(const QString& key, const ChannelReply& reply)
{
    if (reply.isSuccess())
        return {true, QStringLiteral(" (OK!) .. "), key + QStringLiteral(", ")};
    // For example, a failed removal of key "x" gives the cell entry "x (" followed by the reason
    // and "), ".
    return {false, QStringLiteral(" (ERROR: ") + reply.failureText() + QStringLiteral(") .. "),
            key + QStringLiteral(" (") + ReplyReading::failureCellText(reply) + QStringLiteral("), ")};
}

StepOutcome settingOutcome(const SettingRequest& request, const ChannelReply& reply)
{
    if (reply.isSuccess())
        return {true, QStringLiteral("...OK!\n"), request.okEntry};
    return {false, request.errorMarker + QLatin1Char('\n') + reply.failureText() + QLatin1Char('\n'),
            request.errorPrefix + ReplyReading::failureCellText(reply) + QStringLiteral("), ")};
}
