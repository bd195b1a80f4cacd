#pragma once

#include <QJsonObject>
#include <QString>

// Reading the controller's JSON replies. Errors come back as short English reasons for the log,
// such as "not JSON (unterminated object)" or "no \"mac\"".
namespace ReplyReading {

// True when the reply holds nothing but blanks (spaces, tabs, carriage returns, line feeds).
bool isBlank(const QString& body);

// Parses a reply that must be a JSON object. A blank reply is an object without members.
bool parseObject(const QString& body, QJsonObject* object, QString* error);

// A member's value as text, by its exact name: a string as it stands, a number in its decimal
// form (a whole number as its digits). A missing member or one of another kind is an error.
bool memberText(const QJsonObject& object, const QString& name, QString* text, QString* error);

} // namespace ReplyReading
