#pragma once

#include <QString>

// A text as a JSON string literal, quotes included, with every character that JSON requires
// escaped. Request bodies keep their fixed text and put user values in through this.
QString jsonString(const QString& value);
