#pragma once

#include "ui/dialogs.h"

#include <QQueue>
#include <QStringList>

// The dialog seam for tests: records what the tool asked and answers from a script, so no test
// ever waits on a window. Unscripted questions get No, unscripted file dialogs are cancelled.
class ScriptedDialogs : public Dialogs
{
public:
    void showMessage(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool askTrustCertificate(const QString& host, const QString& problems, const QString& sha256) override;
    QString getOpenFileName(const QString& title, const QString& filter) override;
    QString getSaveFileName(const QString& title, const QString& suggestedPath) override;

    // Everything shown, in order.
    QStringList messages;
    QStringList questions;
    QStringList certificateQuestions; // "host|problems|sha256"
    QStringList openTitles;
    QStringList saveRequests; // "title|suggestedPath"

    // Answers, taken in order.
    QQueue<bool> yesNoAnswers;
    bool trustCertificates = false;
    QQueue<QString> openFileAnswers;
    QQueue<QString> saveFileAnswers;
};
