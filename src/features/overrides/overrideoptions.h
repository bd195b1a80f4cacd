#pragma once

#include <QString>
#include <QStringList>

// A "Remove" box of the option list was toggled: a tick adds the key at the end of the chosen
// keys, clearing it takes out the first entry equal to the key.
void applyOptionToggle(QStringList& chosenKeys, const QString& key, bool checked);

// The log line of the chosen keys: "List Array: (" + last index + ")", each key followed by ",",
// and the line end.
QString listArrayLine(const QStringList& chosenKeys);
