/*
 * Builds the shared File and Edit menu bar and sends each Edit command to the text control that
 * has the focus. The constructor builds File, then Edit, and Exit closes all windows through the
 * application. Each Edit action passes a slot name to runOnFocusedText. That method filters the
 * name for line edits and plain text edits and invokes it by name; any other focused widget gets
 * nothing.
 */
#include "app/mainmenubar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {
// The guarded pointer turns null once the menu bar is deleted, and that is what makes instance
// build a new one.
QPointer<MainMenuBar> sharedMenuBar;
}

MainMenuBar* MainMenuBar::instance()
{
    if (!sharedMenuBar)
        sharedMenuBar = new MainMenuBar();
    return sharedMenuBar;
}

MainMenuBar::MainMenuBar()
{
    setObjectName(QStringLiteral("MainMenuBar"));
    Untitled0();
    Untitled1();
}

void MainMenuBar::Untitled0()
{
    m_fileMenu = addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("FileMenu"));
    m_fileQuit = m_fileMenu->addAction(QStringLiteral("E&xit"));
    m_fileQuit->setObjectName(QStringLiteral("FileQuit"));
    // QuitRole lets the platform place Exit where it puts its own quit command.
    m_fileQuit->setMenuRole(QAction::QuitRole);
    connect(m_fileQuit, &QAction::triggered, qApp, &QApplication::closeAllWindows);
}

QAction* MainMenuBar::addEditItem(const QString& name, const QString& caption, const QString& shortcut)
{
    QAction* item = m_editMenu->addAction(caption);
    item->setObjectName(name);
    // An empty shortcut text gives an empty key sequence, so Delete gets no key of its own.
    item->setShortcut(QKeySequence(shortcut));
    return item;
}

void MainMenuBar::Untitled1()
{
    m_editMenu = addMenu(QStringLiteral("&Edit"));
    m_editMenu->setObjectName(QStringLiteral("EditMenu"));
    m_editUndo = addEditItem(QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Ctrl+Z"));
    m_editSeparator1 = m_editMenu->addSeparator();
    m_editSeparator1->setObjectName(QStringLiteral("EditSeparator1"));
    m_editCut = addEditItem(QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
    m_editCopy = addEditItem(QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
    m_editPaste =
        addEditItem(QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
    m_editClear = addEditItem(QStringLiteral("EditClear"), QStringLiteral("&Delete"), QString());
    m_editSeparator2 = m_editMenu->addSeparator();
    m_editSeparator2->setObjectName(QStringLiteral("EditSeparator2"));
    m_editSelectAll =
        addEditItem(QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"), QStringLiteral("Ctrl+A"));

    // The edit commands act on whichever text control has the focus.
    connect(m_editUndo, &QAction::triggered, this, [this] { runOnFocusedText("undo"); });
    connect(m_editCut, &QAction::triggered, this, [this] { runOnFocusedText("cut"); });
    connect(m_editCopy, &QAction::triggered, this, [this] { runOnFocusedText("copy"); });
    connect(m_editPaste, &QAction::triggered, this, [this] { runOnFocusedText("paste"); });
    connect(m_editClear, &QAction::triggered, this, [this] { runOnFocusedText("del"); });
    connect(m_editSelectAll, &QAction::triggered, this, [this] { runOnFocusedText("selectAll"); });
}

void MainMenuBar::runOnFocusedText(const char* slot)
{
    QWidget* focused = QApplication::focusWidget();
    const QByteArray name(slot);
    // A line edit's own slots change a read-only text too, and its delete takes the character
    // after the cursor when nothing is selected: Delete removes the selection and nothing else,
    // and a read-only control takes nothing but Copy and Select All.
    if (auto* line = qobject_cast<QLineEdit*>(focused)) {
        // On a read-only line edit, therefore, Undo, Cut, Paste and Delete do nothing.
        if (line->isReadOnly() && name != "copy" && name != "selectAll")
            return;
        if (name == "del") {
            if (line->hasSelectedText())
                line->del();
        } else {
            // Any other name is invoked as the line edit's own slot of that name.
            QMetaObject::invokeMethod(line, name.constData());
        }
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(focused)) {
        if (name == "del") {
            // In a plain text edit, Delete removes only the selection, and only when the control
            // is editable.
            if (!text->isReadOnly())
                text->textCursor().removeSelectedText();
        } else {
            QMetaObject::invokeMethod(text, name.constData());
        }
    }
}
