#pragma once

#include <QString>

// What the survey keeps of one AP's operational summary, each member as text.
struct ApSummary
{
    QString wifi24Channel;
    QString wifi50Channel;
    QString connectionState;
    QString apGroupId;

    // Reads the four members of a summary reply; false, with the reason, when one cannot be read.
    static bool read(const QString& body, ApSummary* summary, QString* error);
};
