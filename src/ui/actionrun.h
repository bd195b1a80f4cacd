#pragma once

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <functional>

// One run of a button's action: the button is disabled for the run, and at its end, whatever
// path the handler leaves by, the progress bar is hidden and the button enabled again, or, for a
// button that follows the session, given the look the session has then (a log-off during the run
// leaves it disabled).
class ActionRun
{
public:
    explicit ActionRun(QPushButton* button, QProgressBar* progressBar = nullptr,
                       std::function<bool()> enabledAtEnd = {})
        : m_button(button), m_progressBar(progressBar), m_enabledAtEnd(std::move(enabledAtEnd))
    {
        if (m_button)
            m_button->setEnabled(false);
    }
    ~ActionRun()
    {
        if (m_progressBar)
            m_progressBar->setVisible(false);
        if (m_button)
            m_button->setEnabled(m_enabledAtEnd ? m_enabledAtEnd() : true);
    }
    ActionRun(const ActionRun&) = delete;
    ActionRun& operator=(const ActionRun&) = delete;

private:
    QPointer<QPushButton> m_button;
    QPointer<QProgressBar> m_progressBar;
    std::function<bool()> m_enabledAtEnd;
};
