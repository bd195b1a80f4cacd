// The first layout step: the connection bar, the log pane, the socket, the keep-alive timer,
// the tab panel with the About page, and the first controls of the AP Naming, AP Overrides and
// Channels pages.
#include "ui/controlkinds.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/ovallamp.h"
#include "ui/pellix.h"
#include "ui/wrapper_cv.h"

#include "app/appvars.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace ControlKinds;

namespace {
// Short names for the lock flags, so each place call's lock set reads as, for example, T | R for a
// control that rides the top-right corner.
const Anchors::Lock L = Anchors::Left, T = Anchors::Top, R = Anchors::Right, B = Anchors::Bottom;

// The lines are joined with newlines plus one final newline, so the last line ends like the
// others. q is a straight double quote for some captions, while others use curly quotes.
QString aboutText()
{
    const QString q = QStringLiteral("\"");
    const QStringList lines = {
        QStringLiteral("This tool is to be used together with a Orvane Corvella controller") +
            QStringLiteral(".  It has been tested with CV version 5.x upwards and uses the CV API for all "
                           "functionality."),
        QString(),
        QStringLiteral("How to use:"),
        QStringLiteral("\u201CAP Naming\u201D tab:"),
        QStringLiteral("- Connect to CV [no need to select a Zone in this case]"),
        QStringLiteral("- Click Import CSV to import a CSV file"),
        QStringLiteral("- Click \u2018GO!\u2019 to begin."),
        QString(),
        q + QStringLiteral("Remove Overrides") + q + QStringLiteral(" tab:"),
        QStringLiteral("- Connect to CV [no need to select a Zone in this case]"),
        QStringLiteral("- Click Import CSV to import a CSV file"),
        QStringLiteral("- Select on which options you would like to remove overrides (default = all!)"),
        QStringLiteral("- Click 'GO!' to begin."),
        QString(),
        QStringLiteral("\u201CChannels\u201D tab:"),
        QStringLiteral("- Connect to CV"),
        QStringLiteral("- Select a Zone"),
        QStringLiteral("- In the \u2018Channels\u2019 tab, click Refresh"),
        QStringLiteral("- The two tables will fill up with the number of APs on each channel in that zone."),
        QStringLiteral("-----"),
        QStringLiteral("Additional Features:"),
        QStringLiteral("The ") + q + QStringLiteral("Export CSV") + q +
            QStringLiteral(" button creates a CSV with details of APs in the selected Zone.  This CSV can be "
                           "edited (in Excel, Sheets, etc) and then re-imported as is in the ") +
            q + QStringLiteral("AP Naming") + q + QStringLiteral(" screen.  "),
        QString(),
        QStringLiteral("You can specify the IP, port, username and password on the command line, using the "
                       "following parameters:"),
        QStringLiteral("-ip=, -ipaddr= or -ipaddress= to set CV IP"),
        QStringLiteral("-usr= or -user= to set CV Username"),
        QStringLiteral("-pwd=, or -password= to set CV Password"),
        QStringLiteral("-prt=, or -port= to set CV API Port"),
        QStringLiteral("-debug=yes will show a debug window"),
        QString(),
        QStringLiteral("-----"),
        QStringLiteral("Feedback welcome!"),
        QString(),
        QStringLiteral(
            "This is an unofficial, unsupported, put-together-over-several-flights tool.  I am not "
            "responsible for any outcome - good or bad!  USE AT YOUR OWN RISK"),
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The tabs keep the system font at its own size where all captions fit across the panel at its
// design width; where they do not (a wider system font), the font shrinks just enough, since a
// tab bar that scrolls hides captions and adds two stops to the focus order.
void fitCaptions(QTabBar* bar, int width)
{
    QFont font = bar->font();
    const qreal systemSize = font.pointSizeF();
    // Shrinks the font in 0.25 pt steps until the bar's preferred width fits or the size reaches
    // 70% of the system size. Setting the font each step is what makes sizeHint measure the new
    // size. Example: from 10 pt, a bar that is still too wide stops at 7.0 pt.
    for (qreal size = systemSize; bar->sizeHint().width() > width && size > systemSize * 0.7;) {
        size -= 0.25;
        font.setPointSizeF(size);
        bar->setFont(font);
    }
}

void setBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}
} // namespace

// Creates the first controls on m_content and on the tab pages, gives each a design rect in root
// coordinates and a lock set through place, and connects their handlers. tabMain must exist, be
// placed and be registered as a container before any page control is placed against it.
void Pellix::_CreateControls0()
{
    QWidget* window = m_content;

    // The log pane starts hidden. L | R | B keeps it along the window's bottom, stretching as the
    // window widens.
    txtDebug = textArea(window);
    QFont logFont = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    // A batch appends a line per request; shaping each (kerning, ligatures) only costs time there.
    logFont.setStyleStrategy(QFont::PreferNoShaping);
    txtDebug->setFont(logFont);
    txtDebug->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtDebug->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtDebug->setVisible(false);
    place(txtDebug, "txtDebug", {20, 419, 610, 71}, L | R | B, window);
    connect(txtDebug, &QPlainTextEdit::textChanged, this, &Pellix::txtDebug_TextChange);

    // The certificate question goes through dialogs(), so scripted test dialogs answer it too.
    // With QtDialogs, a closed window makes the answer no.
    CV = new Controls::_wrapper_CV(this);
    CV->setObjectName(QStringLiteral("CV"));
    CV->setCertificateQuestion([this](const QString& host, const QString& problems, const QString& sha256) {
        return dialogs().askTrustCertificate(host, problems, sha256);
    });

    txtCVUName = textField(window, QStringLiteral("admin"), QStringLiteral("Username"));
    place(txtCVUName, "txtCVUName", {306, 14, 80, 22}, T | R, window);

    txtCVPwd = textField(window, QString(), QStringLiteral("Password"));
    // Hidden echo matches chkHidePw, which is created checked below.
    txtCVPwd->setEchoMode(QLineEdit::Password);
    place(txtCVPwd, "txtCVPwd", {398, 14, 80, 22}, T | R, window);

    btnConnect = pushButton(window, QStringLiteral("Connect"), true, false);
    place(btnConnect, "btnConnect", {505, 14, 98, 22}, T | R, window);
    connect(btnConnect, &QPushButton::clicked, this, &Pellix::btnConnect_Action);

    // The connection lamp starts red with a one-pixel black border.
    ovlConnect = new OvalLamp(window);
    ovlConnect->setFillColor(AppVars::Red);
    ovlConnect->setBorderColor(Qt::black);
    ovlConnect->setBorderWidth(1);
    place(ovlConnect, "ovlConnect", {615, 17, 15, 15}, T | R, window);

    // L | T | R widens the popup with the window. currentIndexChanged feeds popZone_Change, and
    // clearZoneList empties the popup without going through it.
    popZone = popupMenu(window);
    place(popZone, "popZone", {62, 48, 324, 22}, L | T | R, window);
    connect(popZone, qOverload<int>(&QComboBox::currentIndexChanged), this, &Pellix::popZone_Change);

    lblZone = label(window, QStringLiteral("Zone"));
    place(lblZone, "lblZone", {20, 49, 44, 20}, L | T, window);

    txtCVPort = textField(window, QStringLiteral("8443"), QStringLiteral("Port"));
    place(txtCVPort, "txtCVPort", {246, 14, 48, 22}, T | R, window);

    chkHidePw = checkBox(window, QString(), true);
    place(chkHidePw, "chkHidePw", {484, 15, 17, 20}, T | R, window);
    connect(chkHidePw, &QCheckBox::clicked, this, &Pellix::chkHidePw_Action);

    txtCVIP = textField(window, QString(), QStringLiteral("IP Address"));
    place(txtCVIP, "txtCVIP", {20, 14, 214, 22}, L | T | R, window);

    // The 0 to 100 range is only a start. A run gives startProgress its own total and steps the
    // value once per item, as overEveryZone does.
    progBar = new QProgressBar(window);
    progBar->setRange(0, 100);
    progBar->setValue(0);
    progBar->setTextVisible(false);
    progBar->setVisible(false);
    place(progBar, "progBar", {505, 48, 125, 21}, T | R, window);

    // Starts disabled, like GO! and Refresh below.
    btnCSVExport = pushButton(window, QStringLiteral("Export CSV..."), false, false);
    place(btnCSVExport, "btnCSVExport", {398, 48, 95, 22}, T | R, window);
    connect(btnCSVExport, &QPushButton::clicked, this, &Pellix::btnCSVExport_Action);

    // Fires every 60000 ms from the moment the window's controls are built, whether or not a
    // session exists. The window parents it, so it goes with the window.
    timeKeepalive = new Controls::_wrapper_timeKeepalive(this);
    timeKeepalive->setObjectName(QStringLiteral("timeKeepalive"));
    timeKeepalive->setSingleShot(false);
    timeKeepalive->start(60000);
    connect(timeKeepalive, &QTimer::timeout, this, &Pellix::timeKeepalive_Action);

    tabMain = new QTabWidget(window);
    // Pages are added in caption order. The page numbers passed to tabPage below follow this list
    // counted from 1: 1 About, 2 AP Naming, 3 AP Overrides, 5 Channels.
    for (const char* caption :
         {"About", "AP Naming and Static Channels", "AP Overrides", "Zone Settings", "Channels", "Scaling"}) {
        auto* page = new QWidget();
        tabMain->addTab(page, QLatin1String(caption));
    }
    tabMain->setCurrentIndex(0);
    // 617 is the panel's design width, the same as in its place call below.
    fitCaptions(tabMain->tabBar(), 617);
    // The tab bar holds the panel's place in the focus order; the panel itself takes no focus, so
    // it is no second stop that hands the focus to its tab bar from wherever it stands.
    tabMain->setFocusProxy(nullptr);
    tabMain->setFocusPolicy(Qt::NoFocus);
    // Placed before addContainer, so addContainer records the panel's design origin and the page
    // controls placed against tabMain follow it if it moves. 617 by 408 is the rect's own size.
    place(tabMain, "tabMain", {20, 82, 617, 408}, L | T | R | B, window);
    m_anchors.addContainer(tabMain, QSize(617, 408));

    QWidget* naming = tabPage(2);
    QWidget* overrides = tabPage(3);
    QWidget* channels = tabPage(5);

    // A disabled label keeps the style's greyed text (see label), so the prompt shows greyed out,
    // 20 pt and centred over the page area.
    lblLoadCSVPrompt = label(naming, QStringLiteral("Please load a CSV file"));
    QFont promptFont = lblLoadCSVPrompt->font();
    promptFont.setPointSize(20);
    lblLoadCSVPrompt->setFont(promptFont);
    lblLoadCSVPrompt->setAlignment(Qt::AlignCenter);
    lblLoadCSVPrompt->setEnabled(false);
    // Page controls also take root coordinates: x 40 lies 20 inside the panel's left edge at 20,
    // and y 120 lies 38 below its top at 82.
    place(lblLoadCSVPrompt, "lblLoadCSVPrompt", {40, 120, 577, 316}, L | T | R | B, tabMain);

    btnGO = pushButton(naming, QStringLiteral("GO!"), false, true);
    // R | B keeps the button 19 px from the panel's right edge (637) and 20 px from its bottom
    // (490). Example: a panel 40 wider and 30 taller puts it at 528, 478 at the same size.
    place(btnGO, "btnGO", {488, 448, 130, 22}, R | B, tabMain);
    connect(btnGO, &QPushButton::clicked, this, &Pellix::btnGO_Action);

    btnCSVImport = pushButton(naming, QStringLiteral("Import CSV..."), true, false);
    // L | B keeps the import button at the left and lifts it with the panel's bottom edge without
    // stretching.
    place(btnCSVImport, "btnCSVImport", {40, 448, 109, 22}, L | B, tabMain);
    connect(btnCSVImport, &QPushButton::clicked, this, &Pellix::btnCSVImport_Action);

    lblCSVName = label(naming, QStringLiteral("No File Loaded"));
    place(lblCSVName, "lblCSVName", {161, 449, 234, 20}, L | B, tabMain);

    QWidget* about = tabPage(1);
    // Read-only and frameless, wrapping at the widget's width so the horizontal scroll bar can
    // stay off.
    txtAbout = textArea(about);
    txtAbout->setReadOnly(true);
    txtAbout->setFrameShape(QFrame::NoFrame);
    txtAbout->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtAbout->setPlainText(aboutText());
    place(txtAbout, "txtAbout", {40, 143, 577, 327}, L | T | R | B, tabMain);

    btnChanLoad = pushButton(channels, QStringLiteral("Refresh"), false, false);
    place(btnChanLoad, "btnChanLoad", {40, 120, 100, 22}, L | T, tabMain);
    connect(btnChanLoad, &QPushButton::clicked, this, &Pellix::btnChanLoad_Action);

    // Right-aligned while locked R | B, so a longer count grows leftwards from a fixed right edge.
    lblAPListCnt = label(naming, QString());
    lblAPListCnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblAPListCnt, "lblAPListCnt", {407, 449, 68, 20}, R | B, tabMain);

    lblAboutPellix = label(about, QStringLiteral("Pellix"));
    setBold(lblAboutPellix);
    // Selectable by mouse, so the name can be copied, but it takes no keyboard focus.
    lblAboutPellix->setTextInteractionFlags(Qt::TextSelectableByMouse);
    place(lblAboutPellix, "lblAboutPellix", {40, 120, 577, 20}, L | T | R, tabMain);

    // Hidden here as well as disabled by popupMenu.
    popAPGrp = popupMenu(channels);
    popAPGrp->setVisible(false);
    place(popAPGrp, "popAPGrp", {152, 120, 234, 22}, L | T | R, tabMain);
    connect(popAPGrp, qOverload<int>(&QComboBox::currentIndexChanged), this, &Pellix::popAPGrp_Change);

    const QStringList channelHeadings = {QStringLiteral("Channel"), QStringLiteral("APs")};
    // Both channel lists are built the same way. is2G picks the name and the x: 40 for 2.4 GHz,
    // 353 for 5 GHz. L | T | B lets them grow only in height, so the 5 GHz list keeps x 353 as the
    // panel widens.
    for (ListBox** list : {&listChan2, &listChan5}) {
        const bool is2G = list == &listChan2;
        *list = listBox(channels, channelHeadings);
        (*list)->setSelectionMode(QAbstractItemView::ExtendedSelection);
        (*list)->setEnabled(false);
        place(*list, is2G ? "listChan2" : "listChan5", {is2G ? 40 : 353, 186, 265, 284}, L | T | B, tabMain);
        // self holds the list pointer by value, so each handler is told which list it serves. Both
        // lists share listAP_KeyDown and the listChan2_ compare and header handlers.
        ListBox* self = *list;
        self->onKeyDown = [this, self](const QString& key) { return listAP_KeyDown(self, key); };
        self->onCompareRows = [this, self](int a, int b, int column, int& result) {
            return listChan2_CompareRows(self, a, b, column, result);
        };
        self->onHeaderPressed = [this, self](int column) { return listChan2_HeaderPressed(self, column); };
    }

    lblChan2G = label(channels, QStringLiteral("2.4Ghz"));
    setBold(lblChan2G);
    place(lblChan2G, "lblChan2G", {40, 154, 100, 20}, L | T, tabMain);

    lblChan5G = label(channels, QStringLiteral("5Ghz"));
    setBold(lblChan5G);
    place(lblChan5G, "lblChan5G", {353, 154, 100, 20}, L | T, tabMain);

    btnorideCSVImport = pushButton(overrides, QStringLiteral("Import CSV..."), true, false);
    place(btnorideCSVImport, "btnorideCSVImport", {40, 448, 109, 22}, L | B, tabMain);
    connect(btnorideCSVImport, &QPushButton::clicked, this, &Pellix::btnorideCSVImport_Action);

    // Starts disabled with bold text, like btnGO on the naming page.
    btnorideGO = pushButton(overrides, QStringLiteral("GO!"), false, true);
    place(btnorideGO, "btnorideGO", {490, 448, 130, 22}, R | B, tabMain);
    connect(btnorideGO, &QPushButton::clicked, this, &Pellix::btnorideGO_Action);
}
