// The second layout step: the rest of the AP Overrides page, the AP table of the AP Naming page
// and the Scaling page. Every control gets its whole design state before its handlers are bound,
// so that selecting a radio button, a popup row or a slider position here runs no handler.
#include "ui/controlkinds.h"
#include "ui/listbox.h"
#include "ui/pellix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

using namespace ControlKinds;

namespace {
// Short names for the anchor locks passed to place; they are combined with |, as in L | T | R | B
// for controls that follow all four edges.
const Anchors::Lock L = Anchors::Left, T = Anchors::Top, R = Anchors::Right, B = Anchors::Bottom;

void setFontSize(QWidget* widget, int pointSize)
{
    // font() returns a copy. Only this point size changes, the family and style stay the same, and
    // the widget changes only when the copy is set back.
    QFont font = widget->font();
    font.setPointSize(pointSize);
    widget->setFont(font);
}

// The list settings that differ between the lists: how many rows one may select, and whether
// the scroll bars hide while everything fits.
void setListBehaviour(ListBox* list, bool severalRows, bool autoHideScrollbars)
{
    list->setSelectionMode(severalRows ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
    // With autoHideScrollbars false, both bars stay visible even when every row and column fits.
    // listorideAP is the only list here that asks for that.
    const Qt::ScrollBarPolicy policy = autoHideScrollbars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    list->setHorizontalScrollBarPolicy(policy);
    list->setVerticalScrollBarPolicy(policy);
}

// Range first: a slider clamps its value to the range it holds at that moment.
void setSliderDesign(QSlider* slider, int minimum, int maximum, int value, int pageStep,
                     QSlider::TickPosition ticks)
{
    slider->setRange(minimum, maximum);
    // For example, a new QSlider has the range 0 to 99. Setting 1024 before setRange would clamp
    // it to 99, so the Scaling slider would start at 99 instead of 1024.
    slider->setValue(value);
    slider->setSingleStep(1);
    // With tracking on, valueChanged fires at every position while the knob is dragged, not only
    // when it is released.
    slider->setTracking(true);
    slider->setPageStep(pageStep);
    slider->setTickPosition(ticks);
}
} // namespace

void Pellix::_CreateControls1()
{
    // The pages are found by tab index: 2 for naming, 3 for overrides and 6 for scaling. Controls
    // on a page pass tabMain as the last argument of place, and members of a group pass their box.
    // All rectangles use the same coordinates: the On button at x 427 lies inside grporide2G's
    // span of 356 to 481.
    QWidget* naming = tabPage(2);
    QWidget* overrides = tabPage(3);
    QWidget* scaling = tabPage(6);

    // A member of a radio-button set: registered under the set's name, placed in its group box.
    auto placeMember = [this](QRadioButton* member, const char* setName, const QString& caption,
                              bool selected, const QRect& rect, QGroupBox* box) {
        member->setText(caption);
        // Every member of a set shares one group box as its parent, so Qt's auto-exclusive radio
        // buttons keep only one of them checked. Each set here passes true for just one member:
        // Skip, Skip, Skip and Brisa.
        member->setChecked(selected);
        place(member, setName, rect, L | T, box);
    };

    // AP Overrides page.
    lblorideCSVName = label(overrides, QStringLiteral("No File Loaded"));
    place(lblorideCSVName, "lblorideCSVName", {161, 449, 234, 20}, L | B, tabMain);

    lblorideAPListCnt = label(overrides, QString());
    // Right alignment holds the count's last digit at x 481 (413 + 68). That is the right edge of
    // the 2Ghz box below it, and both are locked to R | B.
    lblorideAPListCnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblorideAPListCnt, "lblorideAPListCnt", {413, 450, 68, 20}, R | B, tabMain);

    listorideOptions = listBox(overrides, {QStringLiteral("Option"), QStringLiteral("Remove")});
    setListBehaviour(listorideOptions, false, true);
    place(listorideOptions, "listorideOptions", {357, 120, 261, 152}, T | R | B, tabMain);
    // If the handler returns true, ListBox stops there. If it returns false, the key goes on to
    // QTableWidget's default handling.
    listorideOptions->onKeyDown = [this](const QString& key) {
        return listorideOptions_KeyDown(listorideOptions, key);
    };
    // ListBox emits cellAction only when a user changes a check-box cell. Checks set with
    // setCellCheckBox never reach listorideOptions_CellAction.
    connect(listorideOptions, &ListBox::cellAction, this,
            [this](int row, int column) { listorideOptions_CellAction(listorideOptions, row, column); });

    grporide2G = groupBox(overrides, QStringLiteral("2Ghz Radio"));
    place(grporide2G, "grporide2G", {356, 347, 125, 90}, R | B, tabMain);
    // Each group box that holds radio members is registered with its design size, which is the
    // width and height of its placed rectangle. The same is done at the 5Ghz, IP address and
    // configuration groups.
    m_anchors.addContainer(grporide2G, QSize(125, 90));
    // Members are created in the order 1, 0, 2. Each one is stored in the array slot that matches
    // the number passed to its constructor.
    m_radoride2G[1] = new Controls::radoride2G(1, grporide2G);
    placeMember(m_radoride2G[1], "radoride2G", QStringLiteral("On"), false, {427, 373, 46, 20}, grporide2G);
    m_radoride2G[0] = new Controls::radoride2G(0, grporide2G);
    placeMember(m_radoride2G[0], "radoride2G", QStringLiteral("Off"), false, {373, 373, 50, 20}, grporide2G);
    m_radoride2G[2] = new Controls::radoride2G(2, grporide2G);
    placeMember(m_radoride2G[2], "radoride2G", QStringLiteral("Skip"), true, {373, 405, 100, 20}, grporide2G);

    lblLoadCSVPromptORide = label(overrides, QStringLiteral("Please load a CSV file"));
    setFontSize(lblLoadCSVPromptORide, 20);
    lblLoadCSVPromptORide->setAlignment(Qt::AlignCenter);
    lblLoadCSVPromptORide->setEnabled(false);
    // The disabled prompt fills almost the same rectangle as listorideAP, one pixel higher. The
    // list starts hidden, so the prompt shows in the list's place until the list is made visible.
    place(lblLoadCSVPromptORide, "lblLoadCSVPromptORide", {40, 120, 304, 316}, L | T | R | B, tabMain);

    grporide5G = groupBox(overrides, QStringLiteral("5Ghz Radio"));
    place(grporide5G, "grporide5G", {493, 347, 125, 89}, R | B, tabMain);
    m_anchors.addContainer(grporide5G, QSize(125, 89));
    m_radoride5G[0] = new Controls::radoride5G(0, grporide5G);
    placeMember(m_radoride5G[0], "radoride5G", QStringLiteral("Off"), false, {505, 374, 48, 20}, grporide5G);
    m_radoride5G[1] = new Controls::radoride5G(1, grporide5G);
    placeMember(m_radoride5G[1], "radoride5G", QStringLiteral("On"), false, {565, 374, 48, 20}, grporide5G);
    m_radoride5G[2] = new Controls::radoride5G(2, grporide5G);
    placeMember(m_radoride5G[2], "radoride5G", QStringLiteral("Skip"), true, {505, 406, 108, 20}, grporide5G);

    grporideIPAddr = groupBox(overrides, QStringLiteral("AP IP Address"));
    place(grporideIPAddr, "grporideIPAddr", {357, 280, 261, 55}, R | B, tabMain);
    m_anchors.addContainer(grporideIPAddr, QSize(261, 55));
    m_radorideIPAddr[1] = new Controls::radorideIPAddr(1, grporideIPAddr);
    // This set has only two members, 1 and 0, and Skip is the one selected.
    placeMember(m_radorideIPAddr[1], "radorideIPAddr", QStringLiteral("Skip"), true, {505, 306, 104, 20},
                grporideIPAddr);
    m_radorideIPAddr[0] = new Controls::radorideIPAddr(0, grporideIPAddr);
    placeMember(m_radorideIPAddr[0], "radorideIPAddr", QStringLiteral("Force Dynamic"), false,
                {374, 306, 114, 20}, grporideIPAddr);

    listorideAP =
        listBox(overrides, {QStringLiteral("MAC Address"), QStringLiteral("OK"), QStringLiteral("Error")});
    setListBehaviour(listorideAP, true, false);
    // No cellAction is connected for this list. Only key presses reach its handler.
    listorideAP->setVisible(false);
    place(listorideAP, "listorideAP", {40, 121, 304, 316}, L | T | R | B, tabMain);
    listorideAP->onKeyDown = [this](const QString& key) { return listorideAP_KeyDown(listorideAP, key); };

    // AP Naming page: the AP table over the prompt of the first step.
    listAP =
        listBox(naming, {QStringLiteral("MAC Address"), QStringLiteral("Name"), QStringLiteral("Description"),
                         QStringLiteral("Location"), QStringLiteral("Latitude"), QStringLiteral("Longitude"),
                         QStringLiteral("Static Width (2.4G)"), QStringLiteral("Static Channel (2.4G)"),
                         QStringLiteral("Static Width (5G)"), QStringLiteral("Static Channel (5G)"),
                         QStringLiteral("Result")});
    setListBehaviour(listAP, true, true);
    listAP->setVisible(false);
    place(listAP, "listAP", {40, 121, 577, 316}, L | T | R | B, tabMain);
    listAP->onKeyDown = [this](const QString& key) { return listAP_KeyDown(listAP, key); };
    // onOpen only stores the handler. listAP_Open runs when raiseOpen is called on listAP, not
    // when it is bound here.
    listAP->onOpen = [this] { listAP_Open(); };

    // Scaling page: the result row.
    sldScalAPSwitch = slider(scaling);
    // The slider runs from 0 to 1024 and starts at its maximum. A page step moves it by 20.
    setSliderDesign(sldScalAPSwitch, 0, 1024, 1024, 20, QSlider::TicksAbove);
    place(sldScalAPSwitch, "sldScalAPSwitch", {40, 304, 577, 24}, L | T | R, tabMain);
    connect(sldScalAPSwitch, &QSlider::valueChanged, this, &Pellix::sldScalAPSwitch_ValueChanged);

    // The text 1024 here and 0 for txtScalSwitch match the slider's starting value and its
    // minimum. setValue ran before the connect, so sldScalAPSwitch_ValueChanged has not yet run
    // for the starting position.
    txtScalAP = textField(scaling, QStringLiteral("1024"), QString());
    txtScalAP->setReadOnly(true);
    place(txtScalAP, "txtScalAP", {517, 263, 100, 22}, T | R, tabMain);

    txtScalSwitch = textField(scaling, QStringLiteral("0"), QString());
    txtScalSwitch->setReadOnly(true);
    place(txtScalSwitch, "txtScalSwitch", {132, 263, 100, 22}, L | T, tabMain);

    lblScalAP = label(scaling, QStringLiteral("Access Points"));
    lblScalAP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblScalAP, "lblScalAP", {405, 264, 100, 20}, T | R, tabMain);

    lblScalSwitch = label(scaling, QStringLiteral("Switches"));
    lblScalSwitch->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblScalSwitch, "lblScalSwitch", {20, 264, 100, 20}, L | T, tabMain);

    // Scaling page: the configuration group.
    grpScaleConfig = groupBox(scaling, QStringLiteral("Corvella Configuration"));
    place(grpScaleConfig, "grpScaleConfig", {40, 120, 577, 118}, L | T | R, tabMain);
    m_anchors.addContainer(grpScaleConfig, QSize(577, 118));

    m_radScalDash[0] = new Controls::radScalDash(0, grpScaleConfig);
    placeMember(m_radScalDash[0], "radScalDash", QStringLiteral("Brisa"), true, {60, 156, 100, 20},
                grpScaleConfig);
    // clicked fires on a user click or click(), not on setChecked. Checking Brisa in placeMember
    // therefore did not call radScalDash_Action. Both members share this one handler.
    connect(m_radScalDash[0], &QRadioButton::clicked, this, &Pellix::radScalDash_Action);
    m_radScalDash[1] = new Controls::radScalDash(1, grpScaleConfig);
    placeMember(m_radScalDash[1], "radScalDash", QStringLiteral("Altura"), false, {172, 156, 100, 20},
                grpScaleConfig);
    connect(m_radScalDash[1], &QRadioButton::clicked, this, &Pellix::radScalDash_Action);

    popScalVer = popupMenu(grpScaleConfig);
    popScalVer->addItems({QStringLiteral("pre 5.0"), QStringLiteral("5.0"), QStringLiteral("5.1"),
                          QStringLiteral("5.1.1 onwards")});
    // Index 2 selects "5.1". addItems had already made index 0 current, and that change happened
    // before the handler was connected.
    popScalVer->setCurrentIndex(2);
    popScalVer->setEnabled(true);
    place(popScalVer, "popScalVer", {129, 188, 143, 22}, L | T, grpScaleConfig);
    // qOverload<int> picks the int form of currentIndexChanged, so popScalVer_Change receives the
    // new row index.
    connect(popScalVer, qOverload<int>(&QComboBox::currentIndexChanged), this, &Pellix::popScalVer_Change);

    lblScalVersion = label(grpScaleConfig, QStringLiteral("Version"));
    place(lblScalVersion, "lblScalVersion", {60, 189, 66, 20}, L | T, grpScaleConfig);

    sldScalClusterSize = slider(grpScaleConfig);
    // The slider runs from 1 to 4 nodes and starts at 1. A page step of 1 makes Page Up move one
    // node, like an arrow key.
    setSliderDesign(sldScalClusterSize, 1, 4, 1, 1, QSlider::TicksBelow);
    place(sldScalClusterSize, "sldScalClusterSize", {452, 156, 143, 24}, T | R, grpScaleConfig);
    connect(sldScalClusterSize, &QSlider::valueChanged, this, &Pellix::sldScalClusterSize_ValueChanged);

    lblScalClusterSize = label(grpScaleConfig, QStringLiteral("Nodes"));
    place(lblScalClusterSize, "lblScalClusterSize", {383, 160, 66, 20}, T | R, grpScaleConfig);

    chkScalRedundant = checkBox(grpScaleConfig, QStringLiteral("Node Redundancy"), false);
    chkScalRedundant->setEnabled(false);
    chkScalRedundant->setToolTip(QStringLiteral(
        "Checking this box will calculate the maximum number of APs and Switches supported in "
        "the cluster while still having enough spare capacity to support all APs if one of the "
        "controller nodes were to fail"));
    place(chkScalRedundant, "chkScalRedundant", {452, 188, 145, 20}, T | R, grpScaleConfig);
    // As with the radio buttons, clicked reaches chkScalRedundant_Action only for a user click. It
    // does not fire for setChecked, and a disabled box cannot be clicked.
    connect(chkScalRedundant, &QCheckBox::clicked, this, &Pellix::chkScalRedundant_Action);
}
