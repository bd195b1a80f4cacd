#pragma once

#include <QString>

struct ChannelReply;
struct SettingRequest;

// How one request of the override removal ended: the piece that follows its "Sending: " piece
// in the log, and the entry for the AP's "OK" cell (ok) or "Error" cell (not ok). A request
// succeeds only on a 2xx reply; a failure carries the controller's body or a short reason: whole
// in the log, and in the cell with an HTML page read as its title or text.
struct StepOutcome
{
    bool ok = false;
    QString logPiece;
    QString cellEntry;
};

// The removal of one override key; its log piece ends without a line end, so that the keys of
// one AP stand on one line.
StepOutcome keyRemovalOutcome(const QString& key, const ChannelReply& reply);

// A radio or IP setting; its log piece closes the line.
StepOutcome settingOutcome(const SettingRequest& request, const ChannelReply& reply);
