/*
 * Reads one AP's operational summary, strictly or loosely depending on its connection state. Each
 * path fills a local copy first, so *summary is written only on success.
 */
#include "features/channels/apsummary.h"

#include "features/channels/surveyreplies.h"

#include <QJsonObject>

bool ApSummary::read(const QString& body, ApSummary* summary, QString* error)
{
    QJsonObject object;
    if (!SurveyReplies::parseObject(body, &object, error))
        return false;
    ApSummary read;
    // An AP that is not connected is not counted, so what else its summary lacks cannot make it
    // unreadable.
    QString stateError;
    // A readable state other than "Connect" takes the loose path: the three other members are read
    // where possible and left empty otherwise, and the summary is accepted. A state that cannot be
    // read, or is "Connect", falls to the strict path.
    if (SurveyReplies::memberText(object, QStringLiteral("connectionState"), &read.connectionState,
                                  &stateError) &&
        read.connectionState != QLatin1String("Connect")) {
        QString ignored;
        SurveyReplies::memberText(object, QStringLiteral("wifi24Channel"), &read.wifi24Channel, &ignored);
        SurveyReplies::memberText(object, QStringLiteral("wifi50Channel"), &read.wifi50Channel, &ignored);
        SurveyReplies::memberText(object, QStringLiteral("apGroupId"), &read.apGroupId, &ignored);
        *summary = read;
        return true;
    }
    // Strict path: the first member that fails stops the reading, and its reason goes to *error.
    // For example, a connected AP without "apGroupId" is refused.
    if (!SurveyReplies::memberText(object, QStringLiteral("wifi24Channel"), &read.wifi24Channel, error) ||
        !SurveyReplies::memberText(object, QStringLiteral("wifi50Channel"), &read.wifi50Channel, error) ||
        !SurveyReplies::memberText(object, QStringLiteral("connectionState"), &read.connectionState, error) ||
        !SurveyReplies::memberText(object, QStringLiteral("apGroupId"), &read.apGroupId, error))
        return false;
    *summary = read;
    return true;
}
