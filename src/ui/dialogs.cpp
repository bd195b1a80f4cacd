#include "ui/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

void QtDialogs::showMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::askTrustCertificate(const QString& host, const QString& problems, const QString& sha256)
{
    const QString text =
        QStringLiteral("The certificate of the controller %1 could not be verified:\n\n%2\n\n"
                       "SHA-256 fingerprint:\n%3\n\n"
                       "Trust this certificate until the tool is closed?")
            .arg(host, problems, sha256);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Certificate"), text,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::getOpenFileName(const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, QString(), filter);
}

QString QtDialogs::getSaveFileName(const QString& title, const QString& suggestedPath)
{
    return QFileDialog::getSaveFileName(m_parent, title, suggestedPath);
}
