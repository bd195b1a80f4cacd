// The second layout step: the AP Overrides lists and radio groups, the AP table and the
// Scaling controls.
#include "ui/controlkinds.h"
#include "ui/listbox.h"
#include "ui/pellix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>

using namespace ControlKinds;

void Pellix::_CreateControls1()
{
    const int all = Anchors::All;
    QWidget* naming = tabPage(2);
    QWidget* overrides = tabPage(3);
    QWidget* scaling = tabPage(6);

    lblorideCSVName = label(overrides, QStringLiteral("No File Loaded"));
    place(lblorideCSVName, "lblorideCSVName", {}, 0, tabMain);
    lblorideAPListCnt = label(overrides, QString());
    place(lblorideAPListCnt, "lblorideAPListCnt", {}, 0, tabMain);

    listorideOptions = listBox(overrides, {QStringLiteral("Option"), QStringLiteral("Remove")});
    listorideOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    place(listorideOptions, "listorideOptions", {357, 120, 261, 152},
          Anchors::Top | Anchors::Right | Anchors::Bottom, tabMain);
    listorideOptions->onKeyDown = [this](const QString& key) {
        return listorideOptions_KeyDown(listorideOptions, key);
    };
    connect(listorideOptions, &ListBox::cellAction, this,
            [this](int row, int column) { listorideOptions_CellAction(listorideOptions, row, column); });

    grporide2G = groupBox(overrides, QStringLiteral("2Ghz Radio"));
    place(grporide2G, "grporide2G", {}, 0, tabMain);
    for (int index : {1, 0, 2})
        m_radoride2G[index] = new Controls::radoride2G(index, grporide2G);
    lblLoadCSVPromptORide = label(overrides, QString());
    place(lblLoadCSVPromptORide, "lblLoadCSVPromptORide", {}, 0, tabMain);
    grporide5G = groupBox(overrides, QStringLiteral("5Ghz Radio"));
    place(grporide5G, "grporide5G", {}, 0, tabMain);
    for (int index : {0, 1, 2})
        m_radoride5G[index] = new Controls::radoride5G(index, grporide5G);
    grporideIPAddr = groupBox(overrides, QStringLiteral("AP IP Address"));
    place(grporideIPAddr, "grporideIPAddr", {}, 0, tabMain);
    for (int index : {1, 0})
        m_radorideIPAddr[index] = new Controls::radorideIPAddr(index, grporideIPAddr);

    listorideAP = listBox(overrides, {});
    place(listorideAP, "listorideAP", {}, 0, tabMain);
    listorideAP->onKeyDown = [this](const QString& key) { return listorideAP_KeyDown(listorideAP, key); };

    listAP = listBox(naming, {});
    listAP->setVisible(false);
    place(listAP, "listAP", {40, 121, 577, 316}, all, tabMain);
    listAP->onKeyDown = [this](const QString& key) { return listAP_KeyDown(listAP, key); };
    listAP->onOpen = [this] { listAP_Open(); };

    sldScalAPSwitch = slider(scaling);
    place(sldScalAPSwitch, "sldScalAPSwitch", {}, 0, tabMain);
    txtScalAP = textField(scaling, QString(), QString());
    place(txtScalAP, "txtScalAP", {}, 0, tabMain);
    txtScalSwitch = textField(scaling, QString(), QString());
    place(txtScalSwitch, "txtScalSwitch", {}, 0, tabMain);
    lblScalAP = label(scaling, QString());
    place(lblScalAP, "lblScalAP", {}, 0, tabMain);
    lblScalSwitch = label(scaling, QString());
    place(lblScalSwitch, "lblScalSwitch", {}, 0, tabMain);
    grpScaleConfig = groupBox(scaling, QStringLiteral("Corvella Configuration"));
    place(grpScaleConfig, "grpScaleConfig", {}, 0, tabMain);
    for (int index : {0, 1}) {
        m_radScalDash[index] = new Controls::radScalDash(index, grpScaleConfig);
        connect(m_radScalDash[index], &QRadioButton::clicked, this, &Pellix::radScalDash_Action);
    }
    popScalVer = popupMenu(grpScaleConfig);
    place(popScalVer, "popScalVer", {}, 0, tabMain);
    lblScalVersion = label(grpScaleConfig, QString());
    place(lblScalVersion, "lblScalVersion", {}, 0, tabMain);
    sldScalClusterSize = slider(grpScaleConfig);
    place(sldScalClusterSize, "sldScalClusterSize", {}, 0, tabMain);
    lblScalClusterSize = label(grpScaleConfig, QString());
    place(lblScalClusterSize, "lblScalClusterSize", {}, 0, tabMain);
    chkScalRedundant = checkBox(grpScaleConfig, QString(), false);
    place(chkScalRedundant, "chkScalRedundant", {}, 0, tabMain);
}
