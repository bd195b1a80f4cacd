/*
 * Builds the main window on the fixture's scripted dialogs, then gives tests the log text,
 * content-area resizing and lookup of controls by place or by name. Each step that changes the
 * window processes pending events before returning, so layout has settled when a test checks it.
 */
#include "guifixture.h"

#include "quietoutput.h"
#include "ui/controlsets.h"

#include <QApplication>
#include <QPlainTextEdit>

GuiFixture::GuiFixture(const QString& commandLine)
{
    // Here rather than at start-up: the test runner installs its own handler when it starts.
    installQuietMessageHandler();
    m_window = std::make_unique<Pellix>(m_dialogs, commandLine);
    QApplication::processEvents();
}

GuiFixture::~GuiFixture() = default;

QString GuiFixture::log() const
{
    m_window->flushLog();
    return m_window->txtDebug->toPlainText();
}

void GuiFixture::resizeContent(int width, int height)
{
    // The window's extra size around its content area is added back, so the content area ends up
    // exactly width by height.
    const QSize extra = m_window->size() - m_window->contentArea()->size();
    m_window->resize(width + extra.width(), height + extra.height());
    QApplication::processEvents();
}

QRect GuiFixture::geometryOf(const QWidget* control)
{
    return m_window->anchors().geometryOf(control);
}

QString GuiFixture::nameOf(const QWidget* control)
{
    if (!control)
        return QStringLiteral("(none)");
    // Set members share their set's object name, so the index is what tells them apart.
    if (const auto* member = qobject_cast<const IndexedRadioButton*>(control))
        return QStringLiteral("%1[%2]").arg(member->objectName()).arg(member->index());
    return control->objectName();
}
