#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Every modal question and file dialog of the tool goes through this seam, so tests can script
// the answers instead of waiting on a window.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // The window every later dialog belongs to; the window hands itself over as it is built.
    virtual void setParentWindow(QWidget* window) { Q_UNUSED(window); }

    // A modal message box with one OK button.
    virtual void showMessage(const QString& text) = 0;
    // A modal Yes/No question; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // The controller's certificate failed verification: trust exactly this certificate for this run?
    virtual bool askTrustCertificate(const QString& host, const QString& problems, const QString& sha256) = 0;
    // An open-file dialog; the empty text when cancelled.
    virtual QString getOpenFileName(const QString& title, const QString& filter) = 0;
    // A save-file dialog starting at suggestedPath (folder and name); the empty text when cancelled.
    virtual QString getSaveFileName(const QString& title, const QString& suggestedPath) = 0;
};

// The real dialogs, shown over the window they belong to. Message boxes show their text as plain
// text, so a controller's HTML error page is never drawn as rich text.
class QtDialogs : public Dialogs
{
public:
    void setParentWindow(QWidget* window) override { m_parent = window; }

    void showMessage(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool askTrustCertificate(const QString& host, const QString& problems, const QString& sha256) override;
    QString getOpenFileName(const QString& title, const QString& filter) override;
    QString getSaveFileName(const QString& title, const QString& suggestedPath) override;

private:
    // Cleared when the window goes, so a later dialog is never given a deleted parent.
    QPointer<QWidget> m_parent;
};
