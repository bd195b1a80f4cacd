// The second and third layout steps: the AP Overrides, AP Naming table, Scaling and Zone Settings
// controls in their design state, their places as the window grows, focus order and bindings.
#include "guifixture.h"

#include "app/appvars.h"
#include "ui/listbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

namespace {

// A control by its name; a radio set member as "set[index]".
QWidget* control(Pellix& window, const QString& name)
{
    // Only a one-digit index matches. For example, "radoride2G[1]" splits into the set
    // "radoride2G" and index 1.
    static const QRegularExpression member(QStringLiteral("^(\\w+)\\[(\\d)\\]$"));
    const QRegularExpressionMatch match = member.match(name);
    // A plain name goes through findChild, which returns the first descendant with that object
    // name. Set members all share one name, so they need the accessor path below.
    if (!match.hasMatch())
        return window.findChild<QWidget*>(name);
    const QString set = match.captured(1);
    const int index = match.captured(2).toInt();
    if (set == QLatin1String("radoride2G"))
        return window.radoride2G(index);
    if (set == QLatin1String("radoride5G"))
        return window.radoride5G(index);
    if (set == QLatin1String("radorideIPAddr"))
        return window.radorideIPAddr(index);
    if (set == QLatin1String("radScalDash"))
        return window.radScalDash(index);
    // An unknown set name gives null, which each caller's QVERIFY catches.
    return nullptr;
}

// The casts are to distinct widget types. Anything else, such as a list or a slider, reads as an
// empty string, which is what the rows expect for those controls.
QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return field->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    if (const auto* popup = qobject_cast<const QComboBox*>(widget))
        return popup->currentText();
    return QString();
}

// -1: not a check box or radio button.
int checkedOf(const QWidget* widget)
{
    // Only a checkable button gives 0 or 1. A label, a list or an uncheckable button gives -1.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && button->isCheckable())
        return button->isChecked() ? 1 : 0;
    return -1;
}

// Collects the header item text of each column, in column order.
QStringList headingsOf(const ListBox* list)
{
    QStringList headings;
    for (int column = 0; column < list->columnCount(); ++column)
        headings << list->horizontalHeaderItem(column)->text();
    return headings;
}

// QWidget::children() is in stacking order: creation order, except that raise() moves a widget to
// the end. Non-widget children are skipped, and set members are named "set[index]" by nameOf.
QStringList directChildNames(const QWidget* parent)
{
    QStringList names;
    for (const QObject* child : parent->children()) {
        if (const auto* widget = qobject_cast<const QWidget*>(child))
            names << GuiFixture::nameOf(widget);
    }
    return names;
}

} // namespace

// Each slot builds its own GuiFixture, so every check starts from a freshly built window. Each
// _data slot feeds rows to the slot of the same name without the suffix.
class TestLayoutB : public QObject
{
    Q_OBJECT
private slots:
    void designState_data();
    void designState();
    void designGeometry_data();
    void designGeometry();
    void grownGeometry_data();
    void grownGeometry();
    void debugOptionShortensTheTables();
    void pagesHoldTheirControlsInCreationOrder_data();
    void pagesHoldTheirControlsInCreationOrder();
    void listsHaveHeadingsAndSelection_data();
    void listsHaveHeadingsAndSelection();
    void aListCoversItsPromptOnceShown_data();
    void aListCoversItsPromptOnceShown();
    void slidersStartInTheirWholeRange();
    void versionPopupRowsAndSelection();
    void fontsAlignmentAndTooltip();
    void radioSetsAreReachedByIndex();
    void radioChoiceIsExclusivePerGroup();
    void focusOrder_data();
    void focusOrder();
    void handlersAreBoundOnceEach();
    void noHandlerRanWhileBuilding();
};

void TestLayoutB::designState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("parent"); // empty: the page itself
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("checked");

    const QString page;
    // checked defaults to -1 for controls that are not checkable, which matches what checkedOf
    // returns for them.
    auto row = [](const char* name, int pageNo, const QString& parent, const char* text, bool enabled,
                  bool visible, int checked = -1) {
        QTest::newRow(name) << QString::fromLatin1(name) << pageNo << parent << QString::fromUtf8(text)
                            << enabled << visible << checked;
    };
    // AP Overrides.
    row("lblorideCSVName", 3, page, "No File Loaded", true, true);
    row("lblorideAPListCnt", 3, page, "", true, true);
    row("listorideOptions", 3, page, "", true, true);
    row("grporide2G", 3, page, "2Ghz Radio", true, true);
    // The rows follow the controls' creation order, which on the 2.4 GHz group puts index 1 ("On")
    // first. Each frequency set starts with its Skip member, index 2, checked.
    row("radoride2G[1]", 3, QStringLiteral("grporide2G"), "On", true, true, 0);
    row("radoride2G[0]", 3, QStringLiteral("grporide2G"), "Off", true, true, 0);
    row("radoride2G[2]", 3, QStringLiteral("grporide2G"), "Skip", true, true, 1);
    // The prompt is disabled but not hidden. The list that later covers it, listorideAP, starts
    // hidden.
    row("lblLoadCSVPromptORide", 3, page, "Please load a CSV file", false, true);
    row("grporide5G", 3, page, "5Ghz Radio", true, true);
    row("radoride5G[0]", 3, QStringLiteral("grporide5G"), "Off", true, true, 0);
    row("radoride5G[1]", 3, QStringLiteral("grporide5G"), "On", true, true, 0);
    row("radoride5G[2]", 3, QStringLiteral("grporide5G"), "Skip", true, true, 1);
    row("grporideIPAddr", 3, page, "AP IP Address", true, true);
    // In the IP set the indices are reversed relative to the captions: index 1 is Skip and starts
    // checked, and index 0 is Force Dynamic.
    row("radorideIPAddr[1]", 3, QStringLiteral("grporideIPAddr"), "Skip", true, true, 1);
    row("radorideIPAddr[0]", 3, QStringLiteral("grporideIPAddr"), "Force Dynamic", true, true, 0);
    row("listorideAP", 3, page, "", true, false);
    // AP Naming.
    row("listAP", 2, page, "", true, false);
    // Scaling.
    row("sldScalAPSwitch", 6, page, "", true, true);
    // "1024" here is the same number the AP slider starts at in slidersStartInTheirWholeRange.
    row("txtScalAP", 6, page, "1024", true, true);
    row("txtScalSwitch", 6, page, "0", true, true);
    row("lblScalAP", 6, page, "Access Points", true, true);
    row("lblScalSwitch", 6, page, "Switches", true, true);
    row("grpScaleConfig", 6, page, "Corvella Configuration", true, true);
    row("radScalDash[0]", 6, QStringLiteral("grpScaleConfig"), "Brisa", true, true, 1);
    row("radScalDash[1]", 6, QStringLiteral("grpScaleConfig"), "Altura", true, true, 0);
    // A combo box reads as its current row's text, here the row at index 2.
    row("popScalVer", 6, QStringLiteral("grpScaleConfig"), "5.1", true, true);
    row("lblScalVersion", 6, QStringLiteral("grpScaleConfig"), "Version", true, true);
    row("sldScalClusterSize", 6, QStringLiteral("grpScaleConfig"), "", true, true);
    row("lblScalClusterSize", 6, QStringLiteral("grpScaleConfig"), "Nodes", true, true);
    row("chkScalRedundant", 6, QStringLiteral("grpScaleConfig"), "Node Redundancy", false, true, 0);
    // Zone Settings.
    row("btnTimeoutsGO", 4, page, "GO!", false, true);
    row("grpZoneAPReboot", 4, page, "AP Reboot Timeouts", true, true);
    row("lblTimeoutTitle", 4, QStringLiteral("grpZoneAPReboot"), "0-86400 seconds, 0=disable", true, true);
    row("lblTimeoutGW", 4, QStringLiteral("grpZoneAPReboot"), "Gateway", true, true);
    row("lblTimeoutCV", 4, QStringLiteral("grpZoneAPReboot"), "CV", true, true);
    row("txtTimeoutCV", 4, QStringLiteral("grpZoneAPReboot"), "7200", true, true);
    row("txtTimeoutGW", 4, QStringLiteral("grpZoneAPReboot"), "1800", true, true);
    row("listZoneSettings", 4, page, "", false, true);
    row("btnTimeoutsLoad", 4, page, "Get data from CV", false, true);
}

void TestLayoutB::designState()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    QFETCH(QString, parent);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QFETCH(int, checked);

    GuiFixture f;
    QWidget* widget = control(f.window(), name);
    QVERIFY(widget);
    // tabMain->widget takes a zero-based index, hence page - 1.
    QWidget* pageWidget = f.window().tabMain->widget(page - 1);
    // A control on a page must be the page's direct child. A control inside a group is checked by
    // the group's name instead.
    if (parent.isEmpty())
        QCOMPARE(widget->parentWidget(), pageWidget);
    else
        QCOMPARE(GuiFixture::nameOf(widget->parentWidget()), parent);
    // isAncestorOf also holds for grandchildren, so this confirms that a control's group lies on
    // the expected page.
    QVERIFY(pageWidget->isAncestorOf(widget));
    QCOMPARE(textOf(widget), text);
    QCOMPARE(widget->isEnabled(), enabled);
    // isHidden reads only the control's own flag. isVisible would also be false for every control
    // on a tab that is not current.
    QCOMPARE(!widget->isHidden(), visible);
    // A control that is not checkable must give -1, which meets the row's default.
    QCOMPARE(checkedOf(widget), checked);
}

void TestLayoutB::designGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");

    // Each rectangle is x, y, width, height in content-area coordinates at the design size, the
    // 650 by 500 that grownGeometry returns to. listorideAP and lblLoadCSVPromptORide share x and
    // size, but the list starts at y 121 and the prompt at 120.
    const QList<QPair<const char*, QRect>> rows = {
        {"lblorideCSVName", {161, 449, 234, 20}},
        {"lblorideAPListCnt", {413, 450, 68, 20}},
        {"listorideOptions", {357, 120, 261, 152}},
        {"grporide2G", {356, 347, 125, 90}},
        {"radoride2G[1]", {427, 373, 46, 20}},
        {"radoride2G[0]", {373, 373, 50, 20}},
        {"radoride2G[2]", {373, 405, 100, 20}},
        {"lblLoadCSVPromptORide", {40, 120, 304, 316}},
        {"grporide5G", {493, 347, 125, 89}},
        {"radoride5G[0]", {505, 374, 48, 20}},
        {"radoride5G[1]", {565, 374, 48, 20}},
        {"radoride5G[2]", {505, 406, 108, 20}},
        {"grporideIPAddr", {357, 280, 261, 55}},
        {"radorideIPAddr[1]", {505, 306, 104, 20}},
        {"radorideIPAddr[0]", {374, 306, 114, 20}},
        {"listorideAP", {40, 121, 304, 316}},
        {"listAP", {40, 121, 577, 316}},
        {"sldScalAPSwitch", {40, 304, 577, 24}},
        {"txtScalAP", {517, 263, 100, 22}},
        {"txtScalSwitch", {132, 263, 100, 22}},
        {"lblScalAP", {405, 264, 100, 20}},
        {"lblScalSwitch", {20, 264, 100, 20}},
        {"grpScaleConfig", {40, 120, 577, 118}},
        {"radScalDash[0]", {60, 156, 100, 20}},
        {"radScalDash[1]", {172, 156, 100, 20}},
        {"popScalVer", {129, 188, 143, 22}},
        {"lblScalVersion", {60, 189, 66, 20}},
        {"sldScalClusterSize", {452, 156, 143, 24}},
        {"lblScalClusterSize", {383, 160, 66, 20}},
        {"chkScalRedundant", {452, 188, 145, 20}},
        {"btnTimeoutsGO", {480, 448, 130, 22}},
        {"grpZoneAPReboot", {440, 120, 177, 128}},
        {"lblTimeoutTitle", {453, 143, 151, 21}},
        {"lblTimeoutGW", {460, 170, 47, 20}},
        {"lblTimeoutCV", {460, 204, 47, 20}},
        {"txtTimeoutCV", {541, 203, 63, 22}},
        {"txtTimeoutGW", {541, 169, 63, 22}},
        {"listZoneSettings", {40, 120, 388, 316}},
        {"btnTimeoutsLoad", {39, 448, 130, 22}},
    };
    // The control name doubles as the row's tag.
    for (const auto& row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << row.second;
}

void TestLayoutB::designGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    GuiFixture f;
    QWidget* widget = control(f.window(), name);
    QVERIFY(widget);
    QCOMPARE(f.geometryOf(widget), rect);
}

void TestLayoutB::grownGeometry_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");

    // From 650x500 to 850x600 is 200 wider and 100 taller. listorideOptions keeps width 261 and
    // moves from x 357 to 557. listorideAP keeps x 40 and grows from 304x316 to 504x416.
    // radoride2G[0] rides with its group from 373,373 to 573,473. txtScalSwitch and popScalVer
    // stay put.
    const QList<QPair<const char*, QRect>> at850x600 = {
        {"listorideOptions", {557, 120, 261, 252}},
        {"listorideAP", {40, 121, 504, 416}},
        {"lblLoadCSVPromptORide", {40, 120, 504, 416}},
        {"grporide2G", {556, 447, 125, 90}},
        {"radoride2G[0]", {573, 473, 50, 20}},
        {"grporide5G", {693, 447, 125, 89}},
        {"lblorideCSVName", {161, 549, 234, 20}},
        {"lblorideAPListCnt", {613, 550, 68, 20}},
        {"grporideIPAddr", {557, 380, 261, 55}},
        {"radorideIPAddr[0]", {574, 406, 114, 20}},
        {"radorideIPAddr[1]", {705, 406, 104, 20}},
        {"listAP", {40, 121, 777, 416}},
        {"sldScalAPSwitch", {40, 304, 777, 24}},
        {"txtScalAP", {717, 263, 100, 22}},
        {"lblScalAP", {605, 264, 100, 20}},
        {"txtScalSwitch", {132, 263, 100, 22}},
        {"grpScaleConfig", {40, 120, 777, 118}},
        {"sldScalClusterSize", {652, 156, 143, 24}},
        {"lblScalClusterSize", {583, 160, 66, 20}},
        {"chkScalRedundant", {652, 188, 145, 20}},
        {"popScalVer", {129, 188, 143, 22}},
        {"radScalDash[1]", {172, 156, 100, 20}},
    };
    // addRow builds the tag from the size and the control name, so the 850x600 and 750x600 rows
    // never clash.
    for (const auto& row : at850x600)
        QTest::addRow("850x600 %s", row.first)
            << QSize(850, 600) << QString::fromLatin1(row.first) << row.second;

    // The zone page is checked at 750x600, 100 wider and 100 taller. The buttons drop from y 448
    // to 548 and the table grows to 488x416. The table then ends at x 528, past the time-out
    // group's left edge at 440, which is why the group is raised over it.
    const QList<QPair<const char*, QRect>> at750x600 = {
        {"btnTimeoutsGO", {580, 548, 130, 22}},    {"btnTimeoutsLoad", {39, 548, 130, 22}},
        {"listZoneSettings", {40, 120, 488, 416}}, {"lblTimeoutCV", {560, 204, 47, 20}},
        {"grpZoneAPReboot", {440, 120, 177, 128}}, {"lblTimeoutTitle", {453, 143, 151, 21}},
        {"lblTimeoutGW", {460, 170, 47, 20}},      {"txtTimeoutCV", {541, 203, 63, 22}},
        {"txtTimeoutGW", {541, 169, 63, 22}},
    };
    for (const auto& row : at750x600)
        QTest::addRow("750x600 %s", row.first)
            << QSize(750, 600) << QString::fromLatin1(row.first) << row.second;
}

void TestLayoutB::grownGeometry()
{
    QFETCH(QSize, content);
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    GuiFixture f;
    QWidget* widget = control(f.window(), name);
    QVERIFY(widget);
    // The design place is read before resizing so the return trip can be compared against it.
    const QRect design = f.geometryOf(widget);
    // resizeContent processes events, so the controls have moved before geometryOf reads them.
    f.resizeContent(content.width(), content.height());
    QCOMPARE(f.geometryOf(widget), rect);

    // Back at the design size every control is where it started.
    f.resizeContent(650, 500);
    QCOMPARE(f.geometryOf(widget), design);
}

void TestLayoutB::debugOptionShortensTheTables()
{
    // The log pane takes the lower part of the window; the tab panel is 83 shorter.
    GuiFixture f(QStringLiteral("pellix -debug=yes"));
    // 83 comes off every height or top tied to the bottom edge. listAP goes from 316 to 233 high,
    // grporide2G's top from 347 to 264, radoride2G[0]'s from 373 to 290 and btnTimeoutsGO's from
    // 448 to 365.
    QCOMPARE(f.geometryOf(f.window().listAP), QRect(40, 121, 577, 233));
    QCOMPARE(f.geometryOf(f.window().listorideAP), QRect(40, 121, 304, 233));
    QCOMPARE(f.geometryOf(f.window().grporide2G), QRect(356, 264, 125, 90));
    QCOMPARE(f.geometryOf(f.window().radoride2G(0)), QRect(373, 290, 50, 20));
    QCOMPARE(f.geometryOf(f.window().btnTimeoutsGO), QRect(480, 365, 130, 22));
    // The Scaling rows lock no bottom edge.
    QCOMPARE(f.geometryOf(f.window().sldScalAPSwitch), QRect(40, 304, 577, 24));
}

void TestLayoutB::pagesHoldTheirControlsInCreationOrder_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("children");

    // Each list must match exactly, so a control that is added, removed or created in another
    // order on the page fails its row.
    QTest::newRow("AP Naming") << QStringLiteral("page 2")
                               << QStringList{"lblLoadCSVPrompt", "btnGO",        "btnCSVImport",
                                              "lblCSVName",       "lblAPListCnt", "listAP"};
    QTest::newRow("AP Overrides") << QStringLiteral("page 3")
                                  << QStringList{"btnorideCSVImport",     "btnorideGO",
                                                 "lblorideCSVName",       "lblorideAPListCnt",
                                                 "listorideOptions",      "grporide2G",
                                                 "lblLoadCSVPromptORide", "grporide5G",
                                                 "grporideIPAddr",        "listorideAP"};
    // The 2.4 GHz group holds On, Off, Skip, that is indices 1, 0, 2, and Tab enters the set at
    // index 1 in focusOrder for the same reason.
    QTest::newRow("2Ghz group") << QStringLiteral("grporide2G")
                                << QStringList{"radoride2G[1]", "radoride2G[0]", "radoride2G[2]"};
    QTest::newRow("5Ghz group") << QStringLiteral("grporide5G")
                                << QStringList{"radoride5G[0]", "radoride5G[1]", "radoride5G[2]"};
    QTest::newRow("IP group") << QStringLiteral("grporideIPAddr")
                              << QStringList{"radorideIPAddr[1]", "radorideIPAddr[0]"};
    QTest::newRow("Scaling") << QStringLiteral("page 6")
                             << QStringList{"sldScalAPSwitch", "txtScalAP",     "txtScalSwitch",
                                            "lblScalAP",       "lblScalSwitch", "grpScaleConfig"};
    QTest::newRow("Scaling group") << QStringLiteral("grpScaleConfig")
                                   << QStringList{"radScalDash[0]",     "radScalDash[1]",
                                                  "popScalVer",         "lblScalVersion",
                                                  "sldScalClusterSize", "lblScalClusterSize",
                                                  "chkScalRedundant"};
    // The time-out group is raised over the zone table, which reaches under it in a wide window.
    QTest::newRow("Zone Settings") << QStringLiteral("page 4")
                                   << QStringList{"btnTimeoutsGO", "listZoneSettings", "btnTimeoutsLoad",
                                                  "grpZoneAPReboot"};
    QTest::newRow("Zone group") << QStringLiteral("grpZoneAPReboot")
                                << QStringList{"lblTimeoutTitle", "lblTimeoutGW", "lblTimeoutCV",
                                               "txtTimeoutCV", "txtTimeoutGW"};
}

void TestLayoutB::pagesHoldTheirControlsInCreationOrder()
{
    QFETCH(QString, container);
    QFETCH(QStringList, children);
    GuiFixture f;
    // mid(5) drops "page " to leave the number, so "page 4" gives tab index 3. Any other name goes
    // through control().
    const QWidget* parent = container.startsWith(QLatin1String("page "))
                                ? f.window().tabMain->widget(container.mid(5).toInt() - 1)
                                : control(f.window(), container);
    QVERIFY(parent);
    QCOMPARE(directChildNames(parent), children);
}

void TestLayoutB::listsHaveHeadingsAndSelection_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("scrollBars");

    // Modes and policies are compared as ints, because the columns are declared int.
    const int single = QAbstractItemView::SingleSelection, several = QAbstractItemView::ExtendedSelection;
    const int asNeeded = Qt::ScrollBarAsNeeded, always = Qt::ScrollBarAlwaysOn;
    QTest::newRow("listorideOptions")
        << QStringLiteral("listorideOptions") << QStringList{"Option", "Remove"} << single << asNeeded;
    // listorideAP is the only list whose scroll bars are always on, and the only other one,
    // besides the table and the zone list, that allows extended selection.
    QTest::newRow("listorideAP") << QStringLiteral("listorideAP") << QStringList{"MAC Address", "OK", "Error"}
                                 << several << always;
    QTest::newRow("listAP") << QStringLiteral("listAP")
                            << QStringList{"MAC Address",
                                           "Name",
                                           "Description",
                                           "Location",
                                           "Latitude",
                                           "Longitude",
                                           "Static Width (2.4G)",
                                           "Static Channel (2.4G)",
                                           "Static Width (5G)",
                                           "Static Channel (5G)",
                                           "Result"}
                            << several << asNeeded;
    QTest::newRow("listZoneSettings")
        << QStringLiteral("listZoneSettings") << QStringList{"Zone Name", "Timeouts"} << several << asNeeded;
}

void TestLayoutB::listsHaveHeadingsAndSelection()
{
    QFETCH(QString, name);
    QFETCH(QStringList, headings);
    QFETCH(int, selection);
    QFETCH(int, scrollBars);
    GuiFixture f;
    // qobject_cast gives null for a control that is not a ListBox, and the next check then fails.
    auto* list = qobject_cast<ListBox*>(control(f.window(), name));
    QVERIFY(list);
    QCOMPARE(headingsOf(list), headings);
    // isVisibleTo(list) asks whether the header would show along with the list, whether or not the
    // list itself is shown now.
    QVERIFY(list->horizontalHeader()->isVisibleTo(list));
    QCOMPARE(int(list->selectionMode()), selection);
    QCOMPARE(int(list->horizontalScrollBarPolicy()), scrollBars);
    QCOMPARE(int(list->verticalScrollBarPolicy()), scrollBars);
    // The key handler must be set on every list.
    QVERIFY(list->onKeyDown);
    // Only the window's open fills a list: the option list with every key, the others not at all.
    const int rows = list == f.window().listorideOptions ? AppVars::arrorideURLList.size() : 0;
    QCOMPARE(list->rowCount(), rows);
}

void TestLayoutB::aListCoversItsPromptOnceShown_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("AP Naming") << 2 << QStringLiteral("listAP") << QStringLiteral("lblLoadCSVPrompt");
    QTest::newRow("AP Overrides") << 3 << QStringLiteral("listorideAP")
                                  << QStringLiteral("lblLoadCSVPromptORide");
}

void TestLayoutB::aListCoversItsPromptOnceShown()
{
    QFETCH(int, page);
    QFETCH(QString, list);
    QFETCH(QString, prompt);
    GuiFixture f;
    // Uses the same page - 1 tab index convention as the other tests.
    f.window().tabMain->setCurrentIndex(page - 1);
    QWidget* pageWidget = f.window().tabMain->widget(page - 1);
    QWidget* listWidget = control(f.window(), list);
    QWidget* promptWidget = control(f.window(), prompt);
    // The prompt is a direct child of the page, so its centre is already in the page coordinates
    // that childAt expects.
    const QPoint middle = promptWidget->geometry().center();

    // With the list hidden, the prompt itself is what lies at its centre.
    QCOMPARE(pageWidget->childAt(middle), promptWidget);
    listWidget->show();
    // Once shown, the list or one of its inner widgets, such as the viewport, is found there,
    // hence isAncestorOf rather than equality.
    QVERIFY(listWidget->isAncestorOf(pageWidget->childAt(middle)));
    // The prompt's top row stays uncovered: the list begins one pixel lower.
    QCOMPARE(pageWidget->childAt(QPoint(middle.x(), promptWidget->geometry().top())), promptWidget);
    // Hiding the list again must uncover the prompt at the same point.
    listWidget->hide();
    QCOMPARE(pageWidget->childAt(middle), promptWidget);
}

void TestLayoutB::slidersStartInTheirWholeRange()
{
    GuiFixture f;
    const QSlider* ap = f.window().sldScalAPSwitch;
    QCOMPARE(ap->orientation(), Qt::Horizontal);
    QCOMPARE(ap->minimum(), 0);
    // The AP slider starts at its maximum, 1024, which is the same number txtScalAP shows at
    // design.
    QCOMPARE(ap->maximum(), 1024);
    QCOMPARE(ap->value(), 1024);
    QCOMPARE(ap->singleStep(), 1);
    QCOMPARE(ap->pageStep(), 20);
    QVERIFY(ap->hasTracking());
    QCOMPARE(ap->tickPosition(), QSlider::TicksAbove);

    const QSlider* nodes = f.window().sldScalClusterSize;
    QCOMPARE(nodes->orientation(), Qt::Horizontal);
    // The node slider covers 1 to 4, and its single and page steps are both one node.
    QCOMPARE(nodes->minimum(), 1);
    QCOMPARE(nodes->maximum(), 4);
    QCOMPARE(nodes->value(), 1);
    QCOMPARE(nodes->singleStep(), 1);
    QCOMPARE(nodes->pageStep(), 1);
    QVERIFY(nodes->hasTracking());
    QCOMPARE(nodes->tickPosition(), QSlider::TicksBelow);
}

void TestLayoutB::versionPopupRowsAndSelection()
{
    GuiFixture f;
    const QComboBox* popup = f.window().popScalVer;
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows << popup->itemText(i);
    QCOMPARE(rows, (QStringList{"pre 5.0", "5.0", "5.1", "5.1.1 onwards"}));
    // Index 2 is "5.1", the same text designState reads through currentText.
    QCOMPARE(popup->currentIndex(), 2);
}

void TestLayoutB::fontsAlignmentAndTooltip()
{
    GuiFixture f;
    Pellix& w = f.window();
    QCOMPARE(w.lblLoadCSVPromptORide->font().pointSize(), 20);
    QCOMPARE(w.lblLoadCSVPromptORide->alignment(), Qt::AlignCenter);
    QVERIFY(!w.lblLoadCSVPromptORide->wordWrap());
    // A disabled prompt is drawn greyed, not in the enabled black.
    QVERIFY(w.lblLoadCSVPromptORide->palette().color(QPalette::Disabled, QPalette::WindowText) !=
            QColor(Qt::black));
    QVERIFY(w.lblLoadCSVPrompt->palette().color(QPalette::Disabled, QPalette::WindowText) !=
            QColor(Qt::black));

    // Alignment is tested with & because a label may also carry a vertical flag.
    for (const QLabel* rightAligned : {w.lblorideAPListCnt, w.lblScalAP, w.lblScalSwitch})
        QVERIFY2(rightAligned->alignment() & Qt::AlignRight, qPrintable(rightAligned->objectName()));
    for (const QLabel* leftAligned : {w.lblorideCSVName, w.lblScalVersion, w.lblScalClusterSize,
                                      w.lblTimeoutTitle, w.lblTimeoutGW, w.lblTimeoutCV})
        QVERIFY2(leftAligned->alignment() & Qt::AlignLeft, qPrintable(leftAligned->objectName()));

    // Both calculator result fields are read-only, while both time-out fields accept typing.
    QVERIFY(w.txtScalAP->isReadOnly());
    QVERIFY(w.txtScalSwitch->isReadOnly());
    QVERIFY(!w.txtTimeoutCV->isReadOnly());
    QVERIFY(!w.txtTimeoutGW->isReadOnly());
    QCOMPARE(w.txtTimeoutGW->echoMode(), QLineEdit::Normal);
    QVERIFY(w.txtTimeoutGW->placeholderText().isEmpty());

    // The zone buttons are bold, but their group and its fields are not.
    QVERIFY(w.btnTimeoutsGO->font().bold());
    QVERIFY(w.btnTimeoutsLoad->font().bold());
    QVERIFY(!w.btnTimeoutsGO->isDefault() && !w.btnTimeoutsGO->autoDefault());
    QVERIFY(!w.btnTimeoutsLoad->isDefault() && !w.btnTimeoutsLoad->autoDefault());
    QVERIFY(!w.grpZoneAPReboot->font().bold());
    QVERIFY(!w.txtTimeoutCV->font().bold());

    QCOMPARE(
        w.chkScalRedundant->toolTip(),
        QStringLiteral("Checking this box will calculate the maximum number of APs and Switches supported in "
                       "the cluster while still having enough spare capacity to support all APs if one of "
                       "the controller nodes were to fail"));
    // The tooltip's length of 200 characters is pinned on its own as well.
    QCOMPARE(w.chkScalRedundant->toolTip().size(), 200);
}

void TestLayoutB::radioSetsAreReachedByIndex()
{
    GuiFixture f;
    Pellix& w = f.window();
    // Both frequency sets map the same captions by index: 0 is Off, 1 is On and 2 is Skip.
    const QStringList captions2G = {"Off", "On", "Skip"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(w.radoride2G(i)->index(), i);
        QCOMPARE(w.radoride2G(i)->text(), captions2G.at(i));
        QCOMPARE(w.radoride5G(i)->index(), i);
        QCOMPARE(w.radoride5G(i)->text(), captions2G.at(i));
    }
    QCOMPARE(w.radorideIPAddr(0)->text(), QStringLiteral("Force Dynamic"));
    QCOMPARE(w.radorideIPAddr(1)->text(), QStringLiteral("Skip"));
    QCOMPARE(w.radScalDash(0)->text(), QStringLiteral("Brisa"));
    QCOMPARE(w.radScalDash(1)->text(), QStringLiteral("Altura"));
    // Every member of a set is registered under the set's name.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(w.radoride2G(i)->objectName(), QStringLiteral("radoride2G"));
    QCOMPARE(w.radorideIPAddr(0)->objectName(), QStringLiteral("radorideIPAddr"));
    QCOMPARE(w.radScalDash(1)->objectName(), QStringLiteral("radScalDash"));
}

void TestLayoutB::radioChoiceIsExclusivePerGroup()
{
    GuiFixture f;
    Pellix& w = f.window();
    // Tab index 2 is page 3, AP Overrides.
    w.tabMain->setCurrentIndex(2);
    QTest::mouseClick(w.radoride2G(1), Qt::LeftButton);
    QVERIFY(w.radoride2G(1)->isChecked());
    // Checking On clears Skip only within the 2.4 GHz set. The 5 GHz and IP sets keep their design
    // choice of Skip.
    QVERIFY(!w.radoride2G(2)->isChecked());
    QVERIFY(w.radoride5G(2)->isChecked());
    QVERIFY(w.radorideIPAddr(1)->isChecked());

    QTest::mouseClick(w.radoride5G(0), Qt::LeftButton);
    QVERIFY(w.radoride5G(0)->isChecked());
    // The 2.4 GHz choice from the first click survives a click in the 5 GHz set, so each group is
    // exclusive only within itself.
    QVERIFY(w.radoride2G(1)->isChecked());

    QTest::mouseClick(w.radorideIPAddr(0), Qt::LeftButton);
    QVERIFY(w.radorideIPAddr(0)->isChecked());
    QVERIFY(!w.radorideIPAddr(1)->isChecked());
    QVERIFY(w.radoride5G(0)->isChecked());

    // Tab index 5 is page 6, Scaling.
    w.tabMain->setCurrentIndex(5);
    QTest::mouseClick(w.radScalDash(1), Qt::LeftButton);
    QVERIFY(w.radScalDash(1)->isChecked());
    QVERIFY(!w.radScalDash(0)->isChecked());
}

void TestLayoutB::focusOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("next");
    QTest::addColumn<bool>("showLists");

    // After a page's last control the window's order goes on; at design Export is disabled and
    // the progress bar hidden, so the address field follows.
    QTest::newRow("Zone Settings group")
        << 4 << QStringLiteral("txtTimeoutCV") << QStringList{"txtTimeoutGW", "txtCVIP"} << false;
    // Labels, group boxes, hidden and disabled controls take no focus; Tab stops once per radio
    // set, entering it at its first member in the page's order ("On" before "Off" at 2.4 GHz).
    QTest::newRow("AP Overrides at design")
        << 3 << QStringLiteral("btnorideCSVImport")
        << QStringList{"listorideOptions", "radoride2G[1]", "radoride5G[0]", "radorideIPAddr[1]", "txtCVIP"}
        << false;
    // With listorideAP shown and btnorideGO enabled, both join the Tab chain between the import
    // button and the option list.
    QTest::newRow("AP Overrides with its list")
        << 3 << QStringLiteral("btnorideCSVImport")
        << QStringList{"listorideAP", "btnorideGO", "listorideOptions"} << true;
    // The table's Tab order differs from the page's creation order: from listAP, Tab reaches
    // import, then GO, then leaves the page for txtCVIP.
    QTest::newRow("AP Naming with its table")
        << 2 << QStringLiteral("listAP") << QStringList{"btnCSVImport", "btnGO", "txtCVIP"} << true;
    // Tab runs through the configuration group first and then the switch field, the AP field and
    // the slider. The read-only result fields still take focus.
    QTest::newRow("Scaling at design") << 6 << QStringLiteral("radScalDash[0]")
                                       << QStringList{"popScalVer", "sldScalClusterSize", "txtScalSwitch",
                                                      "txtScalAP",  "sldScalAPSwitch",    "txtCVIP"}
                                       << false;
}

void TestLayoutB::focusOrder()
{
    QFETCH(int, page);
    QFETCH(QString, start);
    QFETCH(QStringList, next);
    QFETCH(bool, showLists);

    GuiFixture f;
    Pellix& w = f.window();
    if (showLists) {
        // As an import and a connection leave the pages.
        w.listAP->show();
        w.listorideAP->show();
        w.btnGO->setEnabled(true);
        w.btnorideGO->setEnabled(true);
    }
    w.tabMain->setCurrentIndex(page - 1);
    // QApplication::focusWidget only reports focus in the active window, so the test waits for
    // activation before moving focus.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget* first = control(w, start);
    QVERIFY(first);
    // TabFocusReason matches what a Tab press would give.
    first->setFocus(Qt::TabFocusReason);
    // Confirms that the start control took focus, so any later mismatch lies in the order and not
    // in the start.
    QCOMPARE(GuiFixture::nameOf(QApplication::focusWidget()), start);

    QStringList reached;
    for (int i = 0; i < next.size(); ++i) {
        // Each Tab goes to whichever widget holds focus now, so one wrong step shifts every name
        // after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << GuiFixture::nameOf(QApplication::focusWidget());
    }
    QCOMPARE(reached, next);
}

void TestLayoutB::handlersAreBoundOnceEach()
{
    // A binding is there when it can be undone, and there once when it can be undone only once.
    GuiFixture f;
    Pellix& w = f.window();
    // disconnect returns true only when it removed a connection, so true then false means exactly
    // one existed. A handler bound twice gives true, true, and an unbound one gives false. This
    // removes the binding, which is harmless because each test builds its own window.
    auto boundOnce = [](auto disconnectOne) { return disconnectOne() && !disconnectOne(); };

    QVERIFY(boundOnce([&] {
        return QObject::disconnect(w.sldScalAPSwitch, &QSlider::valueChanged, &w,
                                   &Pellix::sldScalAPSwitch_ValueChanged);
    }));
    QVERIFY(boundOnce([&] {
        return QObject::disconnect(w.radScalDash(0), &QRadioButton::clicked, &w, &Pellix::radScalDash_Action);
    }));
    QVERIFY(boundOnce([&] {
        return QObject::disconnect(w.radScalDash(1), &QRadioButton::clicked, &w, &Pellix::radScalDash_Action);
    }));
    QVERIFY(boundOnce([&] {
        // qOverload<int> selects the int form of currentIndexChanged.
        return QObject::disconnect(w.popScalVer, qOverload<int>(&QComboBox::currentIndexChanged), &w,
                                   &Pellix::popScalVer_Change);
    }));
    QVERIFY(boundOnce([&] {
        return QObject::disconnect(w.sldScalClusterSize, &QSlider::valueChanged, &w,
                                   &Pellix::sldScalClusterSize_ValueChanged);
    }));
    QVERIFY(boundOnce([&] {
        return QObject::disconnect(w.chkScalRedundant, &QCheckBox::clicked, &w,
                                   &Pellix::chkScalRedundant_Action);
    }));
    QVERIFY(boundOnce([&] {
        return QObject::disconnect(w.btnTimeoutsGO, &QPushButton::clicked, &w, &Pellix::btnTimeoutsGO_Action);
    }));
    QVERIFY(boundOnce([&] {
        return QObject::disconnect(w.btnTimeoutsLoad, &QPushButton::clicked, &w,
                                   &Pellix::btnTimeoutsLoad_Action);
    }));
    // A null method matches any slot on the window, so this checks that one cellAction binding
    // exists, whatever slot it uses.
    QVERIFY(boundOnce(
        [&] { return QObject::disconnect(w.listorideOptions, &ListBox::cellAction, &w, nullptr); }));

    // The override radio sets, the labels and the group boxes have no handlers.
    for (int i = 0; i < 3; ++i) {
        // A null signal and a null method ask for any connection from the control to the window,
        // and false means none exists. Connections to other receivers are not looked at.
        QVERIFY(!QObject::disconnect(w.radoride2G(i), nullptr, &w, nullptr));
        QVERIFY(!QObject::disconnect(w.radoride5G(i), nullptr, &w, nullptr));
    }
    for (int i = 0; i < 2; ++i)
        QVERIFY(!QObject::disconnect(w.radorideIPAddr(i), nullptr, &w, nullptr));
    for (QWidget* quiet : std::initializer_list<QWidget*>{w.grpScaleConfig, w.grpZoneAPReboot, w.txtScalAP,
                                                          w.txtTimeoutCV, w.txtTimeoutGW, w.lblScalAP})
        QVERIFY2(!QObject::disconnect(quiet, nullptr, &w, nullptr), qPrintable(quiet->objectName()));

    // The list events.
    QVERIFY(w.listorideOptions->onKeyDown);
    QVERIFY(w.listorideAP->onKeyDown);
    QVERIFY(w.listAP->onKeyDown);
    // Beyond the key handler, only listAP has an open handler, and only the zone list has row
    // comparison and header-press handlers.
    QVERIFY(w.listAP->onOpen);
    QVERIFY(w.listZoneSettings->onKeyDown);
    QVERIFY(w.listZoneSettings->onCompareRows);
    QVERIFY(w.listZoneSettings->onHeaderPressed);
}

void TestLayoutB::noHandlerRanWhileBuilding()
{
    GuiFixture f;
    Pellix& w = f.window();
    // The option list's cell handler logs every tick it sees; the open ticks every box by code.
    QCOMPARE(f.log(), QString());
    // The chosen-option state equals the full key list once the window has opened.
    QCOMPARE(AppVars::arrorideURL, AppVars::arrorideURLList);
    // The calculator's fields hold their design values.
    QCOMPARE(w.txtScalAP->text(), QStringLiteral("1024"));
    QCOMPARE(w.txtScalSwitch->text(), QStringLiteral("0"));
    // The switch field, its label and the AP slider stay enabled, and the redundancy box stays
    // disabled and unchecked, as the design rows give them.
    QVERIFY(w.txtScalSwitch->isEnabled());
    QVERIFY(w.lblScalSwitch->isEnabled());
    QVERIFY(w.sldScalAPSwitch->isEnabled());
    QCOMPARE(w.sldScalAPSwitch->maximum(), 1024);
    QVERIFY(!w.chkScalRedundant->isEnabled());
    QVERIFY(!w.chkScalRedundant->isChecked());
    // The zone actions sent nothing and kept their buttons as designed.
    QVERIFY(!w.btnTimeoutsGO->isEnabled());
    QVERIFY(!w.btnTimeoutsLoad->isEnabled());
    // No Yes/No question was asked while building, and the scripted dialogs record every such
    // question.
    QVERIFY(f.dialogs().questions.isEmpty());
    // Both AP count labels are still empty.
    QCOMPARE(w.lblorideAPListCnt->text(), QString());
    QCOMPARE(w.lblAPListCnt->text(), QString());
}

// QTEST_MAIN supplies main and creates the application object that these widget tests need.
QTEST_MAIN(TestLayoutB)
#include "test_layout_b.moc"
