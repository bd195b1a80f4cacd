#pragma once

#include <QString>
#include <QUrl>

// A value from outside (a MAC from a file, an id from the controller, an override key) as one
// path segment: percent-encoded, so it cannot change the path or add a query. A MAC keeps its colons.
QString encodePathSegment(const QString& segment);

// A query value, percent-encoded.
QString encodeQueryValue(const QString& value);

// The full request URL: the base address CVURL followed by a path that the caller built from
// fixed text and encoded segments.
QUrl apiUrl(const QString& path);
