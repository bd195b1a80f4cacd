#pragma once

#include "features/replyproblem.h"

#include <QJsonObject>
#include <QString>

// The controller's JSON replies as the survey reads them. Errors come back as short English reasons
// for the log, such as "not JSON (unterminated object)" or "no \"mac\"".
namespace SurveyReplies {

// A reply problem in the survey's words.
QString problemText(const ReplyProblem& problem);

// Parses a reply that must be a JSON object; a blank reply is the error "empty reply".
bool parseObject(const QString& body, QJsonObject* object, QString* error);

// A member's value as text, by its exact name: a string as it stands, a number in its decimal
// form (a whole number as its digits), null as the empty text. A missing member or one of another
// kind is an error.
bool memberText(const QJsonObject& object, const QString& name, QString* text, QString* error);

} // namespace SurveyReplies
