/*
 * Reads survey replies more strictly than a blank-tolerant reading, since a blank body is an error
 * here. problemText turns a ReplyProblem kind into the short reason written to the log.
 */
#include "features/channels/surveyreplies.h"

#include "features/replyreading.h"

#include <QJsonValue>

namespace SurveyReplies {

QString problemText(const ReplyProblem& problem)
{
    switch (problem.kind) {
    case ReplyProblem::None:
        break;
    case ReplyProblem::NotJson:
        return QStringLiteral("not JSON (%1)").arg(problem.parseError);
    case ReplyProblem::NotObject:
        return QStringLiteral("not a JSON object");
    case ReplyProblem::MemberMissing:
        return QStringLiteral("no \"%1\"").arg(problem.member);
    case ReplyProblem::NotWholeNumber:
        return QStringLiteral("\"%1\" is not a whole number").arg(problem.member);
    case ReplyProblem::NotArray:
        return QStringLiteral("\"%1\" is not an array").arg(problem.member);
    }
    // None reaches here and gives empty text.
    return QString();
}

bool parseObject(const QString& body, QJsonObject* object, QString* error)
{
    // A blank body fails as "empty reply" before any parsing.
    if (ReplyReading::isBlank(body)) {
        *error = QStringLiteral("empty reply");
        return false;
    }
    ReplyProblem problem;
    // Parsed from UTF-8 bytes; on failure, the parser's problem becomes the reason text.
    if (ReplyReading::parseObject(body.toUtf8(), object, &problem))
        return true;
    *error = problemText(problem);
    return false;
}

bool memberText(const QJsonObject& object, const QString& name, QString* text, QString* error)
{
    const auto it = object.constFind(name);
    if (it == object.constEnd()) {
        *error = problemText(ReplyProblem::ofMember(ReplyProblem::MemberMissing, name));
        return false;
    }
    // A null member is empty text, as in every other reply the tool reads.
    if (!it.value().isString() && !it.value().isDouble() && !it.value().isNull()) {
        *error = QStringLiteral("\"%1\" is not a text or a number").arg(name);
        return false;
    }
    *text = ReplyReading::valueText(it.value());
    return true;
}

} // namespace SurveyReplies
