#pragma once

#include <QString>
#include <QtGlobal>

// The numeric value of a text, as the tables and tallies read a cell or a channel: the number that
// the text begins with (after leading blanks), and 0 when it begins with none. Every text gives an
// ordinary, finite number, and the same text always the same number, so sorting stays consistent.
double textToNumber(const QString& text);

// A channel text as a channel number: its numeric value cut toward zero (36.9 gives 36, -1.5 gives -1).
qint64 channelNumberOf(const QString& text);
