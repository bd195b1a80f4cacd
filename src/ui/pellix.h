#pragma once

#include "controller/apipath.h"
#include "ui/anchors.h"
#include "ui/controlsets.h"

#include <QMainWindow>
#include <QString>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class Dialogs;
class ListBox;
class OvalLamp;
struct ChannelReply;

namespace Controls {
class _wrapper_CV;
}

// The tool's one window. Every control is a member under its own name (also its objectName);
// every event handler and working method of the tool is a method of this class.
class Pellix : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the window (menu bar, design properties, every control), shows it and runs its open
    // handler with the process command line as one text.
    Pellix(Dialogs& dialogs, const QString& commandLine, QWidget* parent = nullptr);
    ~Pellix() override;

    // The open main window, or null.
    static Pellix* current();

    Dialogs& dialogs() const { return m_dialogs; }
    // Places in the coordinates of the content area, where the design puts every control.
    Anchors& anchors() { return m_anchors; }
    QWidget* contentArea() const { return m_content; }
    int contentWidth() const;
    int contentHeight() const;

    // The log pane: append exactly this text (the caller closes lines) or a whole line. Text reaches
    // the pane in batches, ten times a second, so a run of requests does not lay out and scroll the
    // pane once per line; flushLog() puts what is held back in at once.
    void log(const QString& text);
    void logLine(const QString& text);
    void flushLog();

    // Controls, in the order the layout creates them.
    QPlainTextEdit* txtDebug = nullptr;
    Controls::_wrapper_CV* CV = nullptr;
    QLineEdit* txtCVUName = nullptr;
    QLineEdit* txtCVPwd = nullptr;
    QPushButton* btnConnect = nullptr;
    OvalLamp* ovlConnect = nullptr;
    QComboBox* popZone = nullptr;
    QLabel* lblZone = nullptr;
    QLineEdit* txtCVPort = nullptr;
    QCheckBox* chkHidePw = nullptr;
    QLineEdit* txtCVIP = nullptr;
    QProgressBar* progBar = nullptr;
    QPushButton* btnCSVExport = nullptr;
    Controls::_wrapper_timeKeepalive* timeKeepalive = nullptr;
    QTabWidget* tabMain = nullptr;
    QLabel* lblLoadCSVPrompt = nullptr;
    QPushButton* btnGO = nullptr;
    QPushButton* btnCSVImport = nullptr;
    QLabel* lblCSVName = nullptr;
    QPlainTextEdit* txtAbout = nullptr;
    QPushButton* btnChanLoad = nullptr;
    QLabel* lblAPListCnt = nullptr;
    QLabel* lblAboutPellix = nullptr;
    QComboBox* popAPGrp = nullptr;
    ListBox* listChan2 = nullptr;
    ListBox* listChan5 = nullptr;
    QLabel* lblChan2G = nullptr;
    QLabel* lblChan5G = nullptr;
    QPushButton* btnorideCSVImport = nullptr;
    QPushButton* btnorideGO = nullptr;
    QLabel* lblorideCSVName = nullptr;
    QLabel* lblorideAPListCnt = nullptr;
    ListBox* listorideOptions = nullptr;
    QGroupBox* grporide2G = nullptr;
    QLabel* lblLoadCSVPromptORide = nullptr;
    QGroupBox* grporide5G = nullptr;
    QGroupBox* grporideIPAddr = nullptr;
    ListBox* listorideAP = nullptr;
    ListBox* listAP = nullptr;
    QSlider* sldScalAPSwitch = nullptr;
    QLineEdit* txtScalAP = nullptr;
    QLineEdit* txtScalSwitch = nullptr;
    QLabel* lblScalAP = nullptr;
    QLabel* lblScalSwitch = nullptr;
    QGroupBox* grpScaleConfig = nullptr;
    QComboBox* popScalVer = nullptr;
    QLabel* lblScalVersion = nullptr;
    QSlider* sldScalClusterSize = nullptr;
    QLabel* lblScalClusterSize = nullptr;
    QCheckBox* chkScalRedundant = nullptr;
    QPushButton* btnTimeoutsGO = nullptr;
    QGroupBox* grpZoneAPReboot = nullptr;
    QLabel* lblTimeoutTitle = nullptr;
    QLabel* lblTimeoutGW = nullptr;
    QLabel* lblTimeoutCV = nullptr;
    QLineEdit* txtTimeoutCV = nullptr;
    QLineEdit* txtTimeoutGW = nullptr;
    ListBox* listZoneSettings = nullptr;
    QPushButton* btnTimeoutsLoad = nullptr;

    // The radio-button sets, reached by index.
    Controls::radoride2G* radoride2G(int index) const { return m_radoride2G.at(index); }
    Controls::radoride5G* radoride5G(int index) const { return m_radoride5G.at(index); }
    Controls::radorideIPAddr* radorideIPAddr(int index) const { return m_radorideIPAddr.at(index); }
    Controls::radScalDash* radScalDash(int index) const { return m_radScalDash.at(index); }

    // Menu items.
    QMenu* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* EditSeparator2() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* EditSeparator1() const;
    QAction* EditUndo() const;
    QMenu* FileMenu() const;
    QAction* FileQuit() const;

    // Handlers of control events.
    void txtDebug_TextChange();
    void btnConnect_Action();
    void popZone_Change();
    void chkHidePw_Action();
    void btnCSVExport_Action();
    void timeKeepalive_Action();
    void btnGO_Action();
    void btnCSVImport_Action();
    void btnChanLoad_Action();
    void popAPGrp_Change();
    // One body serves listAP, listChan2, listChan5 and listZoneSettings; it acts on the sender.
    bool listAP_KeyDown(ListBox* sender, const QString& key);
    bool listChan2_KeyDown(ListBox* sender, const QString& key) { return listAP_KeyDown(sender, key); }
    bool listChan5_KeyDown(ListBox* sender, const QString& key) { return listAP_KeyDown(sender, key); }
    bool listZoneSettings_KeyDown(ListBox* sender, const QString& key) { return listAP_KeyDown(sender, key); }
    bool listChan2_CompareRows(ListBox* sender, int row1, int row2, int column, int& result);
    bool listChan5_CompareRows(ListBox* sender, int row1, int row2, int column, int& result)
    {
        return listChan2_CompareRows(sender, row1, row2, column, result);
    }
    bool listZoneSettings_CompareRows(ListBox* sender, int row1, int row2, int column, int& result)
    {
        return listChan2_CompareRows(sender, row1, row2, column, result);
    }
    bool listChan2_HeaderPressed(ListBox* sender, int column);
    bool listChan5_HeaderPressed(ListBox* sender, int column)
    {
        return listChan2_HeaderPressed(sender, column);
    }
    bool listZoneSettings_HeaderPressed(ListBox* sender, int column)
    {
        return listChan2_HeaderPressed(sender, column);
    }
    void btnorideCSVImport_Action();
    void btnorideGO_Action();
    bool listorideOptions_KeyDown(ListBox* sender, const QString& key);
    void listorideOptions_CellAction(ListBox* sender, int row, int column);
    bool listorideAP_KeyDown(ListBox* sender, const QString& key);
    void listAP_Open();
    void sldScalAPSwitch_ValueChanged();
    void radScalDash_Action();
    void popScalVer_Change() { sldScalAPSwitch_ValueChanged(); }
    void sldScalClusterSize_ValueChanged() { sldScalAPSwitch_ValueChanged(); }
    void chkScalRedundant_Action() { sldScalAPSwitch_ValueChanged(); }
    void btnTimeoutsGO_Action();
    void btnTimeoutsLoad_Action();

    // The window's own events.
    void Event_Open();
    void Event_Resized();
    void Event_Resizing() { Event_Resized(); }

    // Working methods.
    // Reads path (appended to CVURL) with GET; returns the reply body. replyOut, when given,
    // receives the whole outcome (status, error code) for callers that must tell failures apart.
    QString CVGet(const ApiPath& path, const QString& body = QString(), ChannelReply* replyOut = nullptr);
    QString CVPost();
    void CVLogoff();
    void ScalCalc();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();

    // Registers a control under its name and puts it at its design place.
    void place(QWidget* control, const char* name, const QRect& rect, int locks, QWidget* container);
    // The page of the tab panel with the given number, counted from 1.
    QWidget* tabPage(int page) const;

    Dialogs& m_dialogs;
    QString m_commandLine;
    QWidget* m_content = nullptr;
    Anchors m_anchors;
    QString m_pendingLog; // logged, not yet in the pane
    QTimer* m_logFlush = nullptr;
    std::array<Controls::radoride2G*, 3> m_radoride2G{};
    std::array<Controls::radoride5G*, 3> m_radoride5G{};
    std::array<Controls::radorideIPAddr*, 2> m_radorideIPAddr{};
    std::array<Controls::radScalDash*, 2> m_radScalDash{};
};
