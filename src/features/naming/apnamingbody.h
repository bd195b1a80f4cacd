#pragma once

#include <QString>
#include <QStringList>

// The body of one AP's naming PATCH, or why the row cannot be sent.
struct ApNamingBody
{
    QString body;  // the JSON text; empty when the row is refused
    QString error; // the reason the row is refused; empty when it can be sent

    bool isValid() const { return error.isEmpty(); }
};

// Builds the body from an AP table row (cells 1 to 9 are read; missing cells count as empty).
// The name is always sent; description and location when not blank; the GPS position when both
// coordinates are filled; a radio's width and channel when the pair is filled in. Widths and
// channels that are sent must be whole numbers, else the row is refused.
ApNamingBody apNamingBody(const QStringList& cells);
