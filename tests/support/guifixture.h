#pragma once

#include "scripteddialogs.h"
#include "ui/pellix.h"

#include <QString>
#include <memory>

// The shared fixture of the window tests: the window built with a scripted dialog seam.
// (Tests that need a controller also start the simulator; see simfixture when present.)
class GuiFixture
{
public:
    explicit GuiFixture(const QString& commandLine = QStringLiteral("pellix"));
    ~GuiFixture();

    Pellix& window() { return *m_window; }
    ScriptedDialogs& dialogs() { return m_dialogs; }
    // The whole log pane text.
    QString log() const;
    // Resizes the window so its content area has the given size.
    void resizeContent(int width, int height);
    // A control's place in content-area coordinates.
    QRect geometryOf(const QWidget* control);
    // The name a control is reached by: its own, or for a member of a set its set's with the index.
    static QString nameOf(const QWidget* control);

private:
    ScriptedDialogs m_dialogs;
    std::unique_ptr<Pellix> m_window;
};
