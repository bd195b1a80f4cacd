/*
 * Records every dialog request in the matching public list and answers from the scripted queues in
 * order. An empty queue gives No or an empty path, and the certificate answer is one fixed flag.
 */
#include "scripteddialogs.h"

void ScriptedDialogs::showMessage(const QString& text)
{
    messages.append(text);
}

bool ScriptedDialogs::askYesNo(const QString& text)
{
    questions.append(text);
    return yesNoAnswers.isEmpty() ? false : yesNoAnswers.dequeue();
}

bool ScriptedDialogs::askTrustCertificate(const QString& host, const QString& problems, const QString& sha256)
{
    // The three values are joined with '|' into one entry, so a test compares them as a single
    // string.
    certificateQuestions.append(host + QLatin1Char('|') + problems + QLatin1Char('|') + sha256);
    return trustCertificates;
}

QString ScriptedDialogs::getOpenFileName(const QString& title, const QString& filter)
{
    Q_UNUSED(filter);
    openTitles.append(title);
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.dequeue();
}

QString ScriptedDialogs::getSaveFileName(const QString& title, const QString& suggestedPath)
{
    saveRequests.append(title + QLatin1Char('|') + suggestedPath);
    return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.dequeue();
}
