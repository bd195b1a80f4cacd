#include "guifixture.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace {
// The offscreen platform warns about a window feature it lacks on every window shown; that
// noise would bury the tests' own output.
QtMessageHandler defaultHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    defaultHandler(type, context, message);
}
void installQuietHandler()
{
    defaultHandler = qInstallMessageHandler(quietHandler);
}
Q_CONSTRUCTOR_FUNCTION(installQuietHandler)
} // namespace

GuiFixture::GuiFixture(const QString& commandLine)
{
    m_window = std::make_unique<Pellix>(m_dialogs, commandLine);
    QApplication::processEvents();
}

GuiFixture::~GuiFixture() = default;

QString GuiFixture::log() const
{
    return m_window->txtDebug->toPlainText();
}

void GuiFixture::resizeContent(int width, int height)
{
    const QSize extra = m_window->size() - m_window->contentArea()->size();
    m_window->resize(width + extra.width(), height + extra.height());
    QApplication::processEvents();
}

QRect GuiFixture::geometryOf(const QWidget* control)
{
    return m_window->anchors().geometryOf(control);
}
