#pragma once

#include <QString>

// A request path below the API base address, with its query if it has one: fixed text of the
// tool's own and values from outside (a MAC from a file, a zone, AP group or AP id from the
// controller, an override key). Each value goes in percent-encoded, so it can neither change the
// path nor add a query; a MAC keeps its colons. A value that cannot stand there as exactly itself
// is not written: the path then carries the reason instead, and nothing is requested with it.
class ApiPath
{
public:
    ApiPath() = default;
    // Fixed text of the tool's own, as it stands; implicit, so a fixed path reads as plain text.
    ApiPath(const QString& fixedText);

    // Appends fixed text of the tool's own.
    ApiPath& text(const QString& fixedText);
    // Appends a value from outside as one whole path segment.
    ApiPath& segment(const QString& value);
    // Appends a value from outside as a query value.
    ApiPath& queryValue(const QString& value);

    bool isRequestable() const { return m_refusal.isEmpty(); }
    // Why the path is not requested; empty while it is requestable.
    const QString& refusal() const { return m_refusal; }
    // The path as it goes out, percent-encoded; nothing to send once a value was refused.
    const QString& encoded() const { return m_encoded; }

private:
    void refuse(const QString& reason);

    QString m_encoded;
    QString m_refusal;
};
