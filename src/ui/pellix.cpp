#include "ui/pellix.h"

#include "app/app.h"
#include "app/appvars.h"
#include "app/commandline.h"
#include "app/mainmenubar.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/repaintpacer.h"
#include "ui/wrapper_cv.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <utility>

namespace {
QPointer<Pellix> openWindow;

constexpr int DesignWidth = 650;
constexpr int DesignHeight = 500;
// Thirty times a second is smooth to the eye, and a run of fast requests then spends little of its
// time painting.
constexpr int RepaintIntervalMs = 33;
// Ten times a second is as fast as anyone reads a log; each line on its own would cost a layout and
// a scroll of the pane per request.
constexpr int LogFlushMs = 100;

// Every override key offered for removal, in list order. The repeated key is offered twice.
const char* const OverrideKeys[] = {
    "login",
    "syslog",
    "wifi24",
    "wifi50",
    "wlanGroup24",
    "wlanGroup50",
    "smartMonitor",
    "bonjourGateway",
    "clientAdmissionControl24",
    "clientAdmissionControl50",
    "venueProfile",
    "specific",
    "channelEvaluationInterval",
    "autoChannelSelection24",
    "autoChannelSelection50",
    "picture",
    "channelEvaluationInterval",
    "meshOptions",
};

// The window's keyboard focus order: the connection bar, the tab bar, every page's controls in
// the page's order, then the progress bar's place and Export. Only the current page is visible,
// so Tab passes from the tab bar through that page alone. A group box's place stands for its
// members.
QList<QWidget*> windowFocusOrder(Pellix& w)
{
    return {
        w.txtCVIP,
        w.txtCVPort,
        w.txtCVUName,
        w.txtCVPwd,
        w.chkHidePw,
        w.btnConnect,
        w.txtDebug,
        w.popZone,
        w.tabMain->tabBar(),
        // About
        w.txtAbout,
        // AP Naming and Static Channels
        w.listAP,
        w.btnCSVImport,
        w.btnGO,
        // AP Overrides
        w.btnorideCSVImport,
        w.listorideAP,
        w.btnorideGO,
        w.listorideOptions,
        w.radoride2G(1),
        w.radoride2G(0),
        w.radoride2G(2),
        w.radoride5G(0),
        w.radoride5G(1),
        w.radoride5G(2),
        w.radorideIPAddr(1),
        w.radorideIPAddr(0),
        // Zone Settings: the CV field before the gateway field above it
        w.btnTimeoutsGO,
        w.txtTimeoutCV,
        w.txtTimeoutGW,
        w.listZoneSettings,
        w.btnTimeoutsLoad,
        // Channels
        w.btnChanLoad,
        w.popAPGrp,
        w.listChan2,
        w.listChan5,
        // Scaling
        w.radScalDash(0),
        w.radScalDash(1),
        w.popScalVer,
        w.sldScalClusterSize,
        w.chkScalRedundant,
        w.txtScalSwitch,
        w.txtScalAP,
        w.sldScalAPSwitch,
        // After the pages; the progress bar takes no focus
        w.progBar,
        w.btnCSVExport,
    };
}

// Links the controls into one chain in the given order; what takes no focus keeps no place.
void linkFocusOrder(const QList<QWidget*>& order)
{
    QWidget* previous = nullptr;
    for (QWidget* control : order) {
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
} // namespace

Pellix::Pellix(Dialogs& dialogs, const QString& commandLine, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_commandLine(commandLine)
{
    AppVars::reset();
    openWindow = this;
    // From here on every dialog belongs to this window, the start-up note of the open handler too.
    m_dialogs.setParentWindow(this);
    new RepaintPacer(this, RepaintIntervalMs);
    m_logFlush = new QTimer(this);
    m_logFlush->setSingleShot(true);
    m_logFlush->setInterval(LogFlushMs);
    connect(m_logFlush, &QTimer::timeout, this, &Pellix::flushLog);
    Layout();
    CreateControls();
    show();
    Event_Open();
}

Pellix::~Pellix() = default;

Pellix* Pellix::current()
{
    return openWindow;
}

int Pellix::contentWidth() const
{
    return m_content->width();
}

int Pellix::contentHeight() const
{
    return m_content->height();
}

void Pellix::Layout()
{
    setMenuBar(MainMenuBar::instance());
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setMinimumSize(DesignWidth, DesignHeight);
    m_content->setMaximumSize(32000, 32000);
    setCentralWidget(m_content);
    m_content->resize(DesignWidth, DesignHeight);
    resize(DesignWidth, DesignHeight + menuBar()->sizeHint().height());
    setWindowTitle(QStringLiteral("Pellix 5 for Orvane Corvella"));
    m_anchors.setRoot(m_content);
    m_anchors.addContainer(m_content, QSize(DesignWidth, DesignHeight));
    m_content->installEventFilter(this);
}

void Pellix::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    linkFocusOrder(windowFocusOrder(*this));
    // The lists' open events come once every control exists, before the window's own.
    for (ListBox* list : findChildren<ListBox*>())
        list->raiseOpen();
}

void Pellix::place(QWidget* control, const char* name, const QRect& rect, int locks, QWidget* container)
{
    control->setObjectName(QLatin1String(name));
    m_anchors.place(control, rect, locks, container);
}

QWidget* Pellix::tabPage(int page) const
{
    return tabMain->widget(page - 1);
}

bool Pellix::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        m_anchors.apply();
        Event_Resized();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Pellix::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The tab pages get their final places only once shown.
    m_anchors.apply();
    Event_Resized();
}

void Pellix::closeEvent(QCloseEvent* event)
{
    // A handler may be waiting for the controller further up the stack: its wait ends now and
    // nothing more is sent, so it only unwinds. The window is not deleted here; its owner deletes
    // it once the event loop has returned, when no handler can still be running.
    timeKeepalive->stop();
    CV->shutDown();
    QMainWindow::closeEvent(event);
}

void Pellix::log(const QString& text)
{
    m_pendingLog += text;
    if (!m_logFlush->isActive())
        m_logFlush->start();
}

void Pellix::flushLog()
{
    m_logFlush->stop();
    if (m_pendingLog.isEmpty())
        return;
    const QString text = std::exchange(m_pendingLog, QString());
    QTextDocument* document = txtDebug->document();
    QTextCursor cursor(document);
    // One edit: outside it, moving the cursor and inserting each lay out the last line again.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    cursor.endEditBlock();
    // Lay the last lines out again now. The pane keeps track of its widest line (for the
    // horizontal scroll bar), and a line whose layout an edit dropped counts as empty there; left
    // so, the line being written soon passes for the widest, and every append to it would then
    // measure every line of the log again.
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextBlock block = document->lastBlock();
    for (int i = 0; i < 2 && block.isValid(); ++i, block = block.previous())
        layout->blockBoundingRect(block);
}

void Pellix::logLine(const QString& text)
{
    log(text + QLatin1Char('\n'));
}

void Pellix::txtDebug_TextChange()
{
    QScrollBar* bar = txtDebug->verticalScrollBar();
    bar->setValue(bar->maximum());
}

QMenu* Pellix::EditMenu() const
{
    return MainMenuBar::instance()->EditMenu();
}
QAction* Pellix::EditSelectAll() const
{
    return MainMenuBar::instance()->EditSelectAll();
}
QAction* Pellix::EditSeparator2() const
{
    return MainMenuBar::instance()->EditSeparator2();
}
QAction* Pellix::EditClear() const
{
    return MainMenuBar::instance()->EditClear();
}
QAction* Pellix::EditPaste() const
{
    return MainMenuBar::instance()->EditPaste();
}
QAction* Pellix::EditCopy() const
{
    return MainMenuBar::instance()->EditCopy();
}
QAction* Pellix::EditCut() const
{
    return MainMenuBar::instance()->EditCut();
}
QAction* Pellix::EditSeparator1() const
{
    return MainMenuBar::instance()->EditSeparator1();
}
QAction* Pellix::EditUndo() const
{
    return MainMenuBar::instance()->EditUndo();
}
QMenu* Pellix::FileMenu() const
{
    return MainMenuBar::instance()->FileMenu();
}
QAction* Pellix::FileQuit() const
{
    return MainMenuBar::instance()->FileQuit();
}

void Pellix::Event_Open()
{
    lblAboutPellix->setText(QStringLiteral("Pellix %1 (%2)")
                                .arg(App::VersionText(), QLocale().toString(App::BuildDate().date(),
                                                                            QStringLiteral("MMM d, yyyy"))));

    m_dialogs.showMessage(
        QStringLiteral("Note:  This version of Pellix only works with Corvella OS v5 and above."));

    for (const auto& option : commandLineOptions(m_commandLine)) {
        const QString& name = option.first;
        const QString& value = option.second;
        if (name == QLatin1String("-ip") || name == QLatin1String("-ipaddr") ||
            name == QLatin1String("-ipaddress")) {
            logLine(QStringLiteral("Found IP ") + value + QStringLiteral(" on command line... setting IP"));
            txtCVIP->setText(value);
        } else if (name == QLatin1String("-usr") || name == QLatin1String("-user")) {
            logLine(QStringLiteral("Found User ") + value +
                    QStringLiteral(" on command line... setting User"));
            txtCVUName->setText(value);
        } else if (name == QLatin1String("-pwd") || name == QLatin1String("-password")) {
            logLine(QStringLiteral("Found Password [hidden] on command line... setting Password"));
            txtCVPwd->setText(value);
        } else if (name == QLatin1String("-prt") || name == QLatin1String("-port")) {
            logLine(QStringLiteral("Found Port ") + value +
                    QStringLiteral(" on command line... setting Port"));
            txtCVPort->setText(value);
        } else if (name == QLatin1String("-debug")) {
            if (value == QLatin1String("yes") || value == QLatin1String("y") ||
                value == QLatin1String("true")) {
                QRect panel = m_anchors.geometryOf(tabMain);
                panel.setHeight(contentHeight() - 175);
                m_anchors.setGeometry(tabMain, panel);
                m_anchors.apply();
                txtDebug->setVisible(true);
            }
        }
    }

    AppVars::arrorideURLList.clear();
    for (const char* key : OverrideKeys)
        AppVars::arrorideURLList.append(QLatin1String(key));
    for (const QString& key : std::as_const(AppVars::arrorideURLList)) {
        listorideOptions->addRow({key});
        AppVars::arrorideURL.append(key);
        listorideOptions->setCellCheckBox(listorideOptions->lastAddedRow(), 1, true);
    }
}

void Pellix::Event_Resized()
{
    const int w = contentWidth();
    const int half = int(w * 0.5 - 60);
    const int right = int(w * 0.5 + 28);
    QRect chan2 = m_anchors.geometryOf(listChan2);
    chan2.setWidth(half);
    m_anchors.setGeometry(listChan2, chan2);
    QRect chan5 = m_anchors.geometryOf(listChan5);
    chan5 = QRect(right, chan5.y(), half, chan5.height());
    m_anchors.setGeometry(listChan5, chan5);
    QRect caption = m_anchors.geometryOf(lblChan5G);
    caption.moveLeft(right);
    m_anchors.setGeometry(lblChan5G, caption);
}

QString Pellix::CVPost()
{
    return QString();
}
