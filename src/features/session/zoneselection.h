#pragma once

class Pellix;

// The last stage of a log-in: reads the zones, fills the zone popup sorted by name with each
// zone's id as item data, preselects "Default Zone", then "Staging Zone", and enables the zone
// popup and the four feature buttons. False when the zones could not be read; that is then
// logged and shown, and the popup and the buttons stay empty and disabled.
bool runZoneListStage(Pellix& window);

// The look of the zone popup and the four feature buttons for the session as it is now: enabled
// from a log-in whose zones could be listed until the log-off.
bool sessionButtonsEnabled(const Pellix& window);

// Empties the zone popup without reporting a selection change, and forgets the selected zone.
void clearZoneList(Pellix& window);
