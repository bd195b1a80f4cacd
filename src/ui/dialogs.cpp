#include "ui/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {
// The dialogs below are held on the heap and watched: should the window go while one waits, it
// takes the dialog with it, and the answer is then a refusal instead of a touch of a deleted
// dialog.

// Once its window is closed, the tool only unwinds the handler that was running: no dialog comes
// up any more, and each ends as a refusal.
bool windowClosed(const QWidget* parent)
{
    return parent && !parent->isVisible();
}

// Runs a box over the window and returns the button chosen.
QMessageBox::StandardButton runBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                   const QString& text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    if (windowClosed(parent))
        return QMessageBox::NoButton;
    QPointer<QMessageBox> box = new QMessageBox(icon, title, text, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    const int result = box->exec();
    if (!box)
        return QMessageBox::NoButton;
    delete box;
    return QMessageBox::StandardButton(result);
}

// Runs a file dialog over the window; the file chosen, or the empty text.
QString runFileDialog(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                      QFileDialog::AcceptMode mode)
{
    if (windowClosed(parent))
        return QString();
    QPointer<QFileDialog> dialog = new QFileDialog(parent, title, path, filter);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const int result = dialog->exec();
    if (!dialog)
        return QString();
    const QString chosen = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog;
    return chosen;
}
} // namespace

void QtDialogs::showMessage(const QString& text)
{
    runBox(m_parent, QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, QMessageBox::NoButton);
}

bool QtDialogs::askYesNo(const QString& text)
{
    return runBox(m_parent, QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No) == QMessageBox::Yes;
}

bool QtDialogs::askTrustCertificate(const QString& host, const QString& problems, const QString& sha256)
{
    const QString text =
        QStringLiteral("The certificate of the controller %1 could not be verified:\n\n%2\n\n"
                       "SHA-256 fingerprint:\n%3\n\n"
                       "Trust this certificate until the tool is closed?")
            .arg(host, problems, sha256);
    return runBox(m_parent, QMessageBox::Warning, QStringLiteral("Certificate"), text,
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QString QtDialogs::getOpenFileName(const QString& title, const QString& filter)
{
    return runFileDialog(m_parent, title, QString(), filter, QFileDialog::AcceptOpen);
}

QString QtDialogs::getSaveFileName(const QString& title, const QString& suggestedPath)
{
    return runFileDialog(m_parent, title, suggestedPath, QString(), QFileDialog::AcceptSave);
}
