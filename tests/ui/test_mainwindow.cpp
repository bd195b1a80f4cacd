/*
 * A Qt Test suite for the main window. Each test builds its own GuiFixture, sometimes from a
 * command-line string, and reads the window's widgets by member or by object name. It checks the
 * design state, the text, the resize anchoring, the channel-table split, how the debug log is held
 * back and scrolled, how selections are drawn, and the Tab order. Each data-driven check is a
 * pair: an X_data slot adds the columns and rows, and X reads each row with QFETCH. Qt Test runs X
 * once per row, so every row gets a freshly built window.
 */
#include "guifixture.h"

#include "app/appvars.h"
#include "ui/controlsets.h"
#include "ui/listbox.h"
#include "ui/ovallamp.h"
#include "ui/wrapper_cv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QtTest>

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that suffix.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void opensWithNoteTitleAndAboutCaption();
    void designState_data();
    void designState();
    void connectionBarFields();
    void tabsAndAboutText();
    void tabCaptionsFitAcrossThePanel();
    void overrideOptionsOfferedAndChecked();
    void anchorsFollowTheWindow_data();
    void anchorsFollowTheWindow();
    void channelTablesShareTheWidth_data();
    void channelTablesShareTheWidth();
    void logPaneAppendsAndKeepsEndInView();
    void textAreaShowsItsSelectionOnlyWithTheFocus_data();
    void textAreaShowsItsSelectionOnlyWithTheFocus();
    void windowFocusOrder_data();
    void windowFocusOrder();
};

// Checks the single start-up message the fixture recorded, the window title, the start of the
// about caption, and that 650 by 500 is both the content size and its minimum.
void TestMainWindow::opensWithNoteTitleAndAboutCaption()
{
    // No command line, so the log stays empty and the debug pane stays hidden.
    GuiFixture f;
    QCOMPARE(f.dialogs().messages,
             QStringList{
                 QStringLiteral("Note:  This version of Pellix only works with Corvella OS v5 and above.")});
    QCOMPARE(f.window().windowTitle(), QStringLiteral("Pellix 5 for Orvane Corvella"));
    QVERIFY(f.window().lblAboutPellix->text().startsWith(QStringLiteral("Pellix 5.0.0.29 (")));
    QVERIFY(f.window().lblAboutPellix->text().contains(QStringLiteral("2019")));
    QCOMPARE(f.window().contentWidth(), 650);
    QCOMPARE(f.window().contentHeight(), 500);
    QCOMPARE(f.window().contentArea()->minimumSize(), QSize(650, 500));
    QCOMPARE(f.log(), QString());
    QVERIFY(!f.window().txtDebug->isVisible());
}

// Each row gives the geometry reported by GuiFixture::geometryOf, the caption, and the enabled and
// visible flags. The two import buttons share a rectangle because they sit on different tab pages.
void TestMainWindow::designState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible"); // visible on its own page (or hidden by design)

    QTest::newRow("txtCVIP") << "txtCVIP" << QRect(20, 14, 214, 22) << "" << true << true;
    QTest::newRow("txtCVPort") << "txtCVPort" << QRect(246, 14, 48, 22) << "8443" << true << true;
    QTest::newRow("txtCVUName") << "txtCVUName" << QRect(306, 14, 80, 22) << "admin" << true << true;
    QTest::newRow("txtCVPwd") << "txtCVPwd" << QRect(398, 14, 80, 22) << "" << true << true;
    QTest::newRow("chkHidePw") << "chkHidePw" << QRect(484, 15, 17, 20) << "" << true << true;
    QTest::newRow("btnConnect") << "btnConnect" << QRect(505, 14, 98, 22) << "Connect" << true << true;
    QTest::newRow("ovlConnect") << "ovlConnect" << QRect(615, 17, 15, 15) << "" << true << true;
    QTest::newRow("lblZone") << "lblZone" << QRect(20, 49, 44, 20) << "Zone" << true << true;
    // Disabled at start, like the export and GO buttons, the channel tables and the group popup.
    QTest::newRow("popZone") << "popZone" << QRect(62, 48, 324, 22) << "" << false << true;
    QTest::newRow("btnCSVExport") << "btnCSVExport" << QRect(398, 48, 95, 22) << "Export CSV..." << false
                                  << true;
    // The progress bar and the debug pane are both hidden in the design.
    QTest::newRow("progBar") << "progBar" << QRect(505, 48, 125, 21) << "" << true << false;
    QTest::newRow("txtDebug") << "txtDebug" << QRect(20, 419, 610, 71) << "" << true << false;
    QTest::newRow("tabMain") << "tabMain" << QRect(20, 82, 617, 408) << "" << true << true;
    QTest::newRow("lblAboutPellix") << "lblAboutPellix" << QRect(40, 120, 577, 20) << "" << true << true;
    QTest::newRow("txtAbout") << "txtAbout" << QRect(40, 143, 577, 327) << "" << true << true;
    QTest::newRow("lblLoadCSVPrompt")
        << "lblLoadCSVPrompt" << QRect(40, 120, 577, 316) << "Please load a CSV file" << false << true;
    QTest::newRow("btnCSVImport") << "btnCSVImport" << QRect(40, 448, 109, 22) << "Import CSV..." << true
                                  << true;
    QTest::newRow("lblCSVName") << "lblCSVName" << QRect(161, 449, 234, 20) << "No File Loaded" << true
                                << true;
    QTest::newRow("lblAPListCnt") << "lblAPListCnt" << QRect(407, 449, 68, 20) << "" << true << true;
    QTest::newRow("btnGO") << "btnGO" << QRect(488, 448, 130, 22) << "GO!" << false << true;
    QTest::newRow("btnorideCSVImport")
        << "btnorideCSVImport" << QRect(40, 448, 109, 22) << "Import CSV..." << true << true;
    QTest::newRow("btnorideGO") << "btnorideGO" << QRect(490, 448, 130, 22) << "GO!" << false << true;
    QTest::newRow("btnChanLoad") << "btnChanLoad" << QRect(40, 120, 100, 22) << "Refresh" << false << true;
    // Both disabled and hidden.
    QTest::newRow("popAPGrp") << "popAPGrp" << QRect(152, 120, 234, 22) << "" << false << false;
    QTest::newRow("lblChan2G") << "lblChan2G" << QRect(40, 154, 100, 20) << "2.4Ghz" << true << true;
    QTest::newRow("lblChan5G") << "lblChan5G" << QRect(353, 154, 100, 20) << "5Ghz" << true << true;
    QTest::newRow("listChan2") << "listChan2" << QRect(40, 186, 265, 284) << "" << false << true;
    QTest::newRow("listChan5") << "listChan5" << QRect(353, 186, 265, 284) << "" << false << true;
}

// Returns the text of buttons of any kind, labels and line edits, and an empty string for every
// other widget. That is why the rows for combos, lists, the tab widget and the lamp expect "".
static QString captionOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return QString();
}

void TestMainWindow::designState()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);

    GuiFixture f;
    auto* control = f.window().findChild<QWidget*>(name);
    // QVERIFY2 prints the missing object name when findChild finds nothing.
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(f.geometryOf(control), geometry);
    // The about caption carries a version string, checked by prefix in
    // opensWithNoteTitleAndAboutCaption, so this row's empty caption would never match it.
    if (name != QLatin1String("lblAboutPellix"))
        QCOMPARE(captionOf(control), caption);
    QCOMPARE(control->isEnabled(), enabled);
    // Uses isVisibleTo the parent, not isVisible: controls on tab pages that are not current are
    // off screen but still count as shown within their page.
    QCOMPARE(control->isVisibleTo(control->parentWidget()), visible);
}

// Checks the placeholders, the masked password, the ticked hide box, the red lamp, the empty zone
// list, the bold GO button, and that the keep-alive timer is running every 60000 ms, one minute.
void TestMainWindow::connectionBarFields()
{
    GuiFixture f;
    Pellix& w = f.window();
    QCOMPARE(w.txtCVIP->placeholderText(), QStringLiteral("IP Address"));
    QCOMPARE(w.txtCVPort->placeholderText(), QStringLiteral("Port"));
    QCOMPARE(w.txtCVUName->placeholderText(), QStringLiteral("Username"));
    QCOMPARE(w.txtCVPwd->placeholderText(), QStringLiteral("Password"));
    QCOMPARE(w.txtCVPwd->echoMode(), QLineEdit::Password);
    QVERIFY(w.chkHidePw->isChecked());
    QCOMPARE(w.ovlConnect->fillColor(), QColor(0xFF, 0, 0));
    QCOMPARE(w.popZone->count(), 0);
    QVERIFY(w.btnGO->font().bold());
    QVERIFY(!w.btnConnect->font().bold());
    QCOMPARE(w.timeKeepalive->interval(), 60000);
    QVERIFY(w.timeKeepalive->isActive());
    QCOMPARE(w.CV->requestHeader("Accept"), QByteArray("*/*"));
    QCOMPARE(w.CV->requestHeader("Accept-Language"), QByteArray("en"));
    // The design values ran no handler: the hide box is ticked and the password still masked.
    QCOMPARE(AppVars::CVZoneSel, QString());
}

// The six tab captions must appear in this order with the About page current, and the about text
// must keep its exact lines.
void TestMainWindow::tabsAndAboutText()
{
    GuiFixture f;
    QTabWidget* tabs = f.window().tabMain;
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QCOMPARE(captions, (QStringList{"About", "AP Naming and Static Channels", "AP Overrides", "Zone Settings",
                                    "Channels", "Scaling"}));
    QCOMPARE(tabs->currentIndex(), 0);

    const QString about = f.window().txtAbout->toPlainText();
    const QStringList lines = about.split(QLatin1Char('\n'));
    // Splitting on '\n' leaves an empty last piece after the closing newline.
    QCOMPARE(lines.size(), 35); // 34 lines, each closed
    QCOMPARE(lines.at(3), QStringLiteral("\u201CAP Naming\u201D tab:"));
    QCOMPARE(lines.at(8), QStringLiteral("\"Remove Overrides\" tab:"));
    // The two trailing spaces show the text is not trimmed.
    QVERIFY(lines.at(21).endsWith(QStringLiteral(" screen.  ")));
    QVERIFY(f.window().txtAbout->isReadOnly());
}

// 617 is the design width of tabMain. The height limit is 120 − 82 = 38 pixels: the panel's top to
// the top of the first controls on each page.
void TestMainWindow::tabCaptionsFitAcrossThePanel()
{
    GuiFixture f;
    QTabBar* bar = f.window().tabMain->tabBar();
    // Every caption shows, without scroll buttons, above the pages' first controls at top 120.
    QVERIFY(bar->sizeHint().width() <= 617);
    QVERIFY(bar->tabRect(bar->count() - 1).right() < bar->width());
    // The bar keeps its scroll arrows as tool-button children, so none of them may be shown.
    for (QToolButton* scroll : bar->findChildren<QToolButton*>())
        QVERIFY(!scroll->isVisible());
    QVERIFY(bar->height() <= 120 - 82);

    // The system font at its own size, unless the captions do not fit in it.
    QTabBar plain;
    for (int i = 0; i < bar->count(); ++i)
        plain.addTab(bar->tabText(i));
    QCOMPARE(bar->font().family(), plain.font().family());
    // If that natural width fits in 617 the size must be unchanged; otherwise the bar must use a
    // smaller point size of the same family.
    if (plain.sizeHint().width() <= 617)
        QCOMPARE(bar->font().pointSizeF(), plain.font().pointSizeF());
    else
        QVERIFY(bar->font().pointSizeF() < plain.font().pointSizeF());
}

// The override list must have 18 rows: a key in column 0 and a ticked check box in column 1.
void TestMainWindow::overrideOptionsOfferedAndChecked()
{
    GuiFixture f;
    ListBox* options = f.window().listorideOptions;
    QCOMPARE(options->rowCount(), 18);
    QStringList keys;
    for (int row = 0; row < options->rowCount(); ++row) {
        keys << options->cell(row, 0);
        QVERIFY(options->cellCheck(row, 1));
    }
    // The same key at rows 12 and 16 shows duplicates are kept, not merged.
    QCOMPARE(keys.at(12), QStringLiteral("channelEvaluationInterval"));
    QCOMPARE(keys.at(16), QStringLiteral("channelEvaluationInterval"));
    QCOMPARE(keys.first(), QStringLiteral("login"));
    QCOMPARE(keys.last(), QStringLiteral("meshOptions"));
    // The URL list in AppVars must hold the same keys in row order.
    QCOMPARE(AppVars::arrorideURLList, keys);
    // Checking the boxes from code added no entries of its own.
    QCOMPARE(AppVars::arrorideURL, keys);
}

// Each row widens or heightens the content by 100 from 650 by 500. Right-anchored controls move
// right 100 (port 246 → 346). Stretching ones grow by 100 (address width 214 → 314).
// Bottom-anchored ones move down 100 (log top 419 → 519). Controls anchored only left and top,
// such as the zone caption, keep their design place.
void TestMainWindow::anchorsFollowTheWindow_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    const QSize wider(750, 500), taller(650, 600);
    QTest::newRow("wider address") << wider << "txtCVIP" << QRect(20, 14, 314, 22);
    QTest::newRow("wider zone") << wider << "popZone" << QRect(62, 48, 424, 22);
    QTest::newRow("wider port") << wider << "txtCVPort" << QRect(346, 14, 48, 22);
    QTest::newRow("wider user") << wider << "txtCVUName" << QRect(406, 14, 80, 22);
    QTest::newRow("wider password") << wider << "txtCVPwd" << QRect(498, 14, 80, 22);
    QTest::newRow("wider hide box") << wider << "chkHidePw" << QRect(584, 15, 17, 20);
    QTest::newRow("wider connect") << wider << "btnConnect" << QRect(605, 14, 98, 22);
    QTest::newRow("wider lamp") << wider << "ovlConnect" << QRect(715, 17, 15, 15);
    QTest::newRow("wider export") << wider << "btnCSVExport" << QRect(498, 48, 95, 22);
    QTest::newRow("wider progress") << wider << "progBar" << QRect(605, 48, 125, 21);
    QTest::newRow("wider zone caption") << wider << "lblZone" << QRect(20, 49, 44, 20);
    QTest::newRow("wider log") << wider << "txtDebug" << QRect(20, 419, 710, 71);
    QTest::newRow("wider panel") << wider << "tabMain" << QRect(20, 82, 717, 408);
    QTest::newRow("wider about caption") << wider << "lblAboutPellix" << QRect(40, 120, 677, 20);
    QTest::newRow("wider prompt") << wider << "lblLoadCSVPrompt" << QRect(40, 120, 677, 316);
    QTest::newRow("wider count") << wider << "lblAPListCnt" << QRect(507, 449, 68, 20);
    QTest::newRow("wider naming GO") << wider << "btnGO" << QRect(588, 448, 130, 22);
    QTest::newRow("wider override GO") << wider << "btnorideGO" << QRect(590, 448, 130, 22);
    QTest::newRow("wider group popup") << wider << "popAPGrp" << QRect(152, 120, 334, 22);
    QTest::newRow("taller bar stays") << taller << "txtCVIP" << QRect(20, 14, 214, 22);
    QTest::newRow("taller log moves") << taller << "txtDebug" << QRect(20, 519, 610, 71);
    QTest::newRow("taller panel") << taller << "tabMain" << QRect(20, 82, 617, 508);
    QTest::newRow("taller about text") << taller << "txtAbout" << QRect(40, 143, 577, 427);
    QTest::newRow("taller import") << taller << "btnCSVImport" << QRect(40, 548, 109, 22);
    QTest::newRow("taller prompt") << taller << "lblLoadCSVPrompt" << QRect(40, 120, 577, 416);
    QTest::newRow("taller channels") << taller << "listChan2" << QRect(40, 186, 265, 384);
    // Returning to the design size must restore the design rectangle after the 900 by 700 detour.
    QTest::newRow("back to design") << QSize(650, 500) << "txtCVIP" << QRect(20, 14, 214, 22);
}

void TestMainWindow::anchorsFollowTheWindow()
{
    QFETCH(QSize, content);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    GuiFixture f;
    // Every row first passes through 900 by 700, so the expected rectangle must depend only on the
    // final size, not on the path taken to reach it.
    f.resizeContent(900, 700);
    f.resizeContent(content.width(), content.height());
    auto* control = f.window().findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(f.geometryOf(control), geometry);
}

// The rows follow table width = (width − 120) / 2, rounded down, and the right table's left edge =
// 40 + table width + 48. For example 651 → 531 / 2 = 265 and 265 + 88 = 353, and 1000 → 440 and
// 528.
void TestMainWindow::channelTablesShareTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("tableWidth");
    QTest::addColumn<int>("rightLeft");

    QTest::newRow("design") << 650 << 265 << 353;
    QTest::newRow("odd width drops the half") << 651 << 265 << 353;
    QTest::newRow("wide") << 1000 << 440 << 528;
    QTest::newRow("100 wider") << 750 << 315 << 403;
}

// The height stays at 500, so only the widths and the right table's position change. The 5 GHz
// caption must line up with the right table.
void TestMainWindow::channelTablesShareTheWidth()
{
    QFETCH(int, width);
    QFETCH(int, tableWidth);
    QFETCH(int, rightLeft);

    GuiFixture f;
    f.resizeContent(width, 500);
    Pellix& w = f.window();
    QCOMPARE(f.geometryOf(w.listChan2), QRect(40, 186, tableWidth, 284));
    QCOMPARE(f.geometryOf(w.listChan5), QRect(rightLeft, 186, tableWidth, 284));
    QCOMPARE(f.geometryOf(w.lblChan5G).left(), rightLeft);
}

// -debug=yes makes the log pane shown. log adds text with no newline, so "Keep alive..." and
// "done" join into one line.
void TestMainWindow::logPaneAppendsAndKeepsEndInView()
{
    GuiFixture f(QStringLiteral("pellix -debug=yes"));
    Pellix& w = f.window();
    w.log(QStringLiteral("Keep alive..."));
    w.logLine(QStringLiteral("done"));
    for (int i = 0; i < 200; ++i)
        w.logLine(QStringLiteral("line %1").arg(i));
    // The pane takes the held-back text on its own, soon after.
    QTRY_VERIFY(w.txtDebug->toPlainText().endsWith(QStringLiteral("line 199\n")));
    QVERIFY(f.log().startsWith(QStringLiteral("Keep alive...done\nline 0\n")));
    QVERIFY(f.log().endsWith(QStringLiteral("line 199\n")));
    // After 200 lines the text overflows the 71-pixel pane, so the scroll range is non-zero and
    // the bar must sit at its end.
    QScrollBar* bar = w.txtDebug->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestMainWindow::textAreaShowsItsSelectionOnlyWithTheFocus_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("About text") << "txtAbout";
    QTest::newRow("log pane") << "txtDebug";
}

// For each text area, a selection must be drawn while the area has focus and not drawn at all once
// focus moves away.
void TestMainWindow::textAreaShowsItsSelectionOnlyWithTheFocus()
{
    QFETCH(QString, name);

    GuiFixture f(QStringLiteral("pellix -usr=someone -debug=yes"));
    Pellix& w = f.window();
    auto* area = w.findChild<QPlainTextEdit*>(name);
    QVERIFY(area);
    // The window must be active before focus and active palette colours apply, so the test waits
    // for activation.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Pixels in a selection colour: the one drawn with the focus, and the style's own inactive one.
    const QList<QColor> selectionColours = {
        area->palette().color(QPalette::Active, QPalette::Highlight),
        QApplication::palette(area).color(QPalette::Inactive, QPalette::Highlight)};
    // Grabs the area as an image and counts pixels matching either selection colour.
    auto selectedPixels = [&] {
        const QImage image = area->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += selectionColours.contains(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    };

    w.flushLog(); // the start-up lines, for a line to select in the log pane
    area->setFocus();
    // The first line, so nothing scrolls.
    QTextCursor firstLine(area->document());
    // From the document start, KeepAnchor extends the selection to the end of the first block.
    firstLine.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    area->setTextCursor(firstLine);
    QVERIFY(area->hasFocus());
    QVERIFY(selectedPixels() > 0);

    // Without the focus the selection stays but is not drawn.
    w.txtCVIP->setFocus();
    QVERIFY(area->textCursor().hasSelection());
    // Zero pixels means not even the inactive highlight colour is painted.
    QCOMPARE(selectedPixels(), 0);
}

// page is the one-based tab number. pageOrder lists the object names, as GuiFixture::nameOf gives
// them, that Tab reaches on that page before the window-level controls.
void TestMainWindow::windowFocusOrder_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("pageOrder");

    // Tab stops once per radio set, entering it at its first member in the page's order.
    QTest::newRow("About") << "pellix" << 1 << QStringList{"txtAbout"};
    // The same page with the log pane shown, which adds txtDebug to the round in windowFocusOrder.
    QTest::newRow("About with the log pane") << "pellix -debug=yes" << 1 << QStringList{"txtAbout"};
    QTest::newRow("AP Naming") << "pellix" << 2 << QStringList{"listAP", "btnCSVImport", "btnGO"};
    QTest::newRow("AP Overrides") << "pellix" << 3
                                  << QStringList{"btnorideCSVImport", "listorideAP",   "btnorideGO",
                                                 "listorideOptions",  "radoride2G[1]", "radoride5G[0]",
                                                 "radorideIPAddr[1]"};
    QTest::newRow("Zone Settings") << "pellix" << 4
                                   << QStringList{"btnTimeoutsGO", "txtTimeoutCV", "txtTimeoutGW",
                                                  "listZoneSettings", "btnTimeoutsLoad"};
    // The AP-group popup stays hidden.
    QTest::newRow("Channels") << "pellix" << 5 << QStringList{"btnChanLoad", "listChan2", "listChan5"};
    QTest::newRow("Scaling") << "pellix" << 6
                             << QStringList{"radScalDash[0]",   "popScalVer",    "sldScalClusterSize",
                                            "chkScalRedundant", "txtScalSwitch", "txtScalAP",
                                            "sldScalAPSwitch"};
}

// Enables the controls that start disabled and shows the AP lists, because disabled or hidden
// widgets take no focus. It then walks Tab and Shift+Tab from the tab bar.
void TestMainWindow::windowFocusOrder()
{
    QFETCH(QString, commandLine);
    QFETCH(int, page);
    QFETCH(QStringList, pageOrder);

    GuiFixture f(commandLine);
    Pellix& w = f.window();
    // Everything enabled and shown as a connection and both imports leave it.
    for (QWidget* control : std::initializer_list<QWidget*>{
             w.popZone, w.btnCSVExport, w.btnGO, w.btnorideGO, w.btnChanLoad, w.listChan2, w.listChan5,
             w.btnTimeoutsGO, w.btnTimeoutsLoad, w.listZoneSettings, w.chkScalRedundant})
        control->setEnabled(true);
    w.listAP->show();
    w.listorideAP->show();
    // setCurrentIndex is zero-based, hence page − 1.
    w.tabMain->setCurrentIndex(page - 1);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTabBar* tabBar = w.tabMain->tabBar();
    // Focus starts on the tab bar, so the round begins with the current page's controls.
    tabBar->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), tabBar);

    // One whole round from the tab bar back to it.
    QStringList round = pageOrder;
    round << "btnCSVExport"
          << "txtCVIP"
          << "txtCVPort"
          << "txtCVUName"
          << "txtCVPwd"
          << "chkHidePw"
          << "btnConnect";
    // Only a shown log pane takes part in the order.
    if (w.txtDebug->isVisible())
        round << "txtDebug";
    round << "popZone" << tabBar->objectName();

    QStringList reached;
    // One Tab press per expected name, recording where focus lands after each press.
    for (int i = 0; i < round.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << GuiFixture::nameOf(QApplication::focusWidget());
    }
    QCOMPARE(reached, round);

    // And the same round backwards with Shift+Tab.
    QStringList backwards(round.crbegin() + 1, round.crend());
    backwards << tabBar->objectName();
    reached.clear();
    for (int i = 0; i < backwards.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        reached << GuiFixture::nameOf(QApplication::focusWidget());
    }
    QCOMPARE(reached, backwards);
}

// QTEST_MAIN creates the application object and runs the suite. The .moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
