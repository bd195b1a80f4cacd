#pragma once

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

// One run of a button's action: the button is disabled for the run, and at its end, whatever
// path the handler leaves by, the button is enabled again and the progress bar hidden.
class ActionRun
{
public:
    explicit ActionRun(QPushButton* button, QProgressBar* progressBar = nullptr)
        : m_button(button), m_progressBar(progressBar)
    {
        if (m_button)
            m_button->setEnabled(false);
    }
    ~ActionRun()
    {
        if (m_progressBar)
            m_progressBar->setVisible(false);
        if (m_button)
            m_button->setEnabled(true);
    }
    ActionRun(const ActionRun&) = delete;
    ActionRun& operator=(const ActionRun&) = delete;

private:
    QPointer<QPushButton> m_button;
    QPointer<QProgressBar> m_progressBar;
};
