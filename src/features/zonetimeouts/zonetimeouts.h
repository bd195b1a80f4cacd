#pragma once

#include "controller/apipath.h"

#include <QString>

#include <optional>

struct ChannelReply;

// The highest AP reboot time-out the controller takes, in seconds; 0 disables the reboot.
constexpr int MaxRebootTimeoutSeconds = 86400;

// A time-out field's text as seconds: a whole number from 0 to 86400, blanks around it allowed.
std::optional<int> parseRebootTimeout(const QString& text);

// The PATCH body for both AP reboot time-outs, or nothing when either text is not a valid time-out.
std::optional<QString> rebootTimeoutBody(const QString& gatewayText, const QString& controllerText);

// Request paths below the API base address, the zone id as one path segment.
ApiPath zonePath(const QString& zoneId);
ApiPath rebootTimeoutPath(const QString& zoneId);

// Why a reply to the zone request is of no use, or the empty text when it is: only a 2xx reply
// holding a JSON object counts.
QString zoneReplyProblem(const ChannelReply& reply);
