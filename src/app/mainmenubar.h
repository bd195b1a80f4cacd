#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The File and Edit menus. One instance serves the whole run; a window that shows it takes
// ownership, so the shared instance is handed out until then and rebuilt if it was destroyed.
class MainMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    // The one shared instance, built at the first call.
    static MainMenuBar* instance();

    QMenu* FileMenu() const { return m_fileMenu; }
    QAction* FileQuit() const { return m_fileQuit; }
    QMenu* EditMenu() const { return m_editMenu; }
    QAction* EditUndo() const { return m_editUndo; }
    QAction* EditSeparator1() const { return m_editSeparator1; }
    QAction* EditCut() const { return m_editCut; }
    QAction* EditCopy() const { return m_editCopy; }
    QAction* EditPaste() const { return m_editPaste; }
    QAction* EditClear() const { return m_editClear; }
    QAction* EditSeparator2() const { return m_editSeparator2; }
    QAction* EditSelectAll() const { return m_editSelectAll; }

private:
    MainMenuBar();
    void Untitled0();
    void Untitled1();
    QAction* addEditItem(const QString& name, const QString& caption, const QString& shortcut);
    void runOnFocusedText(const char* slot);

    QMenu* m_fileMenu = nullptr;
    QAction* m_fileQuit = nullptr;
    QMenu* m_editMenu = nullptr;
    QAction* m_editUndo = nullptr;
    QAction* m_editSeparator1 = nullptr;
    QAction* m_editCut = nullptr;
    QAction* m_editCopy = nullptr;
    QAction* m_editPaste = nullptr;
    QAction* m_editClear = nullptr;
    QAction* m_editSeparator2 = nullptr;
    QAction* m_editSelectAll = nullptr;
};
