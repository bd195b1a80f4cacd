/*
 * Qt Test cases for the app layer: the version and build date, the shared menu bar and how its
 * Edit items act on the focused text control, choosing a combo box row by its text, and the start
 * values of the app variables. Each function ending in _data gives rows to the test of the same
 * name without that suffix.
 */
#include "app/app.h"
#include "app/appvars.h"
#include "app/mainmenubar.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

class TestApp : public QObject
{
    Q_OBJECT
private slots:
    void versionAndBuildDate();
    void menuBarHoldsFileAndEdit();
    void editCommandsOnTheFocusedText_data();
    void editCommandsOnTheFocusedText();
    void popSelByText_data();
    void popSelByText();
    void startValues();
};

void TestApp::versionAndBuildDate()
{
    QCOMPARE(App::VersionText(), QStringLiteral("5.0.0.29"));
    QCOMPARE(App::StageCode, 3);
    QVERIFY(App::LongVersion().isEmpty() && App::ShortVersion().isEmpty() && App::PackageInfo().isEmpty());
    QDateTime first = App::BuildDate();
    QCOMPARE(first, QDateTime(QDate(2019, 11, 20), QTime(0, 32, 40)));
    // Changing the local copy must leave what BuildDate() returns next unchanged.
    first = first.addDays(3);
    QCOMPARE(App::BuildDate(), QDateTime(QDate(2019, 11, 20), QTime(0, 32, 40)));
}

void TestApp::menuBarHoldsFileAndEdit()
{
    MainMenuBar* bar = MainMenuBar::instance();
    // Each call to instance() is expected to give the same bar.
    QCOMPARE(MainMenuBar::instance(), bar);
    const QList<QAction*> menus = bar->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus.at(0)->text(), QStringLiteral("&File"));
    QCOMPARE(menus.at(1)->text(), QStringLiteral("&Edit"));
    QCOMPARE(bar->FileMenu()->actions(), QList<QAction*>{bar->FileQuit()});
    QCOMPARE(bar->FileQuit()->text(), QStringLiteral("E&xit"));

    QStringList edit;
    // An item is written as its text, a bar and its shortcut, and a separator as "-". Delete has
    // no shortcut, so it ends in a bare bar.
    for (QAction* item : bar->EditMenu()->actions())
        edit << (item->isSeparator() ? QStringLiteral("-")
                                     : item->text() + QLatin1Char('|') + item->shortcut().toString());
    QCOMPARE(edit, (QStringList{"&Undo|Ctrl+Z", "-", "Cu&t|Ctrl+X", "&Copy|Ctrl+C", "&Paste|Ctrl+V",
                                "&Delete|", "-", "Select &All|Ctrl+A"}));
}

void TestApp::editCommandsOnTheFocusedText_data()
{
    QTest::addColumn<bool>("area"); // a text area, else a line edit
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("selectionStart"); // -1: no selection, the cursor at the start
    QTest::addColumn<QString>("after");

    // The Delete cases run for both control kinds. The text area's content ends with a newline, so
    // its expected text keeps that newline.
    for (const bool area : {false, true}) {
        const QByteArray kind = area ? "text area: " : "line edit: ";
        // The selection runs from 5 to 11, which is " world", so removing it leaves "hello".
        QTest::newRow(kind + "Delete takes the selection")
            << area << false << "EditClear" << 5 << (area ? "hello\n" : "hello");
        QTest::newRow(kind + "Delete without a selection changes nothing")
            << area << false << "EditClear" << -1 << (area ? "hello world\n" : "hello world");
        QTest::newRow(kind + "Delete in a read-only control changes nothing")
            << area << true << "EditClear" << 5 << (area ? "hello world\n" : "hello world");
    }
    QTest::newRow("line edit: Cut in a read-only field changes nothing")
        << false << true << "EditCut" << 5 << "hello world";
    QTest::newRow("line edit: Paste in a read-only field changes nothing")
        << false << true << "EditPaste" << 5 << "hello world";
    // The clipboard holds "!", so pasting over " world" gives "hello!".
    QTest::newRow("line edit: Paste replaces the selection")
        << false << false << "EditPaste" << 5 << "hello!";
}

void TestApp::editCommandsOnTheFocusedText()
{
    QFETCH(bool, area);
    QFETCH(bool, readOnly);
    QFETCH(QString, item);
    QFETCH(int, selectionStart);
    QFETCH(QString, after);

    // A known clipboard text gives the Paste cases a fixed result.
    QApplication::clipboard()->setText(QStringLiteral("!"));
    QWidget window;
    QLineEdit* line = nullptr;
    QPlainTextEdit* text = nullptr;
    if (area) {
        text = new QPlainTextEdit(QStringLiteral("hello world\n"), &window);
        text->setReadOnly(readOnly);
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(0);
        // Position 11 is the end of "hello world", just before the newline.
        if (selectionStart >= 0) {
            cursor.setPosition(selectionStart);
            cursor.setPosition(11, QTextCursor::KeepAnchor);
        }
        text->setTextCursor(cursor);
    } else {
        line = new QLineEdit(QStringLiteral("hello world"), &window);
        line->setReadOnly(readOnly);
        if (selectionStart >= 0)
            line->setSelection(selectionStart, 11 - selectionStart);
        else
            line->setCursorPosition(0);
    }
    window.show();
    window.activateWindow();
    // The Edit items act on the focused control, so the window must be active and the control must
    // hold focus before the trigger.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* control = area ? static_cast<QWidget*>(text) : line;
    control->setFocus();
    QCOMPARE(QApplication::focusWidget(), control);

    // The action is looked up by its object name, which is the item column's text, such as
    // EditClear.
    MainMenuBar::instance()->findChild<QAction*>(item)->trigger();
    QCOMPARE(area ? text->toPlainText() : line->text(), after);
}

void TestApp::popSelByText_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("before");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("changes");

    QTest::newRow("empty popup") << QStringList{} << -1 << QStringList{"Default Zone"} << -1 << 0;
    // The first matching row wins: the selection moves from 0 to 1, which is one change.
    QTest::newRow("first of two equal")
        << QStringList{"a", "Default Zone", "Default Zone"} << 0 << QStringList{"Default Zone"} << 1 << 1;
    QTest::newRow("no such row keeps selection") << QStringList{"a", "b"} << 1 << QStringList{"c"} << 1 << 0;
    // Both texts are asked for in turn, so the selection moves to 0 and then to 1, which is two
    // changes.
    QTest::newRow("staging wins") << QStringList{"Default Zone", "Staging Zone"} << -1
                                  << QStringList{"Default Zone", "Staging Zone"} << 1 << 2;
    // Default Zone selects row 1. Staging Zone has no row, so the selection stays and the count is
    // one.
    QTest::newRow("default stays alone")
        << QStringList{"A", "Default Zone"} << -1 << QStringList{"Default Zone", "Staging Zone"} << 1 << 1;
}

void TestApp::popSelByText()
{
    QFETCH(QStringList, rows);
    QFETCH(int, before);
    QFETCH(QStringList, asked);
    QFETCH(int, after);
    QFETCH(int, changes);

    QComboBox popup;
    popup.addItems(rows);
    popup.setCurrentIndex(before);
    // The expected results hold with the popup disabled, so selecting by text must not depend on
    // the control being enabled.
    popup.setEnabled(false);
    // A text with no matching row must add no index change.
    QSignalSpy spy(&popup, &QComboBox::currentIndexChanged);
    for (const QString& text : asked)
        AppVars::PopSelByText(&popup, text);
    QCOMPARE(popup.currentIndex(), after);
    QCOMPARE(spy.count(), changes);
}

void TestApp::startValues()
{
    // reset() comes first, so the checks see start values and not what earlier tests left.
    AppVars::reset();
    QVERIFY(AppVars::CVCookie.isEmpty() && AppVars::CVURL.isEmpty() && AppVars::CVZoneSel.isEmpty());
    QVERIFY(AppVars::arrorideURL.isEmpty() && AppVars::arrorideURLList.isEmpty() &&
            AppVars::APGroupArr.isEmpty());
    QCOMPARE(AppVars::Green, QColor(0, 255, 0));
    QCOMPARE(AppVars::Red, QColor(255, 0, 0));
    QVERIFY(!AppVars::NowDate().isEmpty() && !AppVars::NowTime().isEmpty());
}

// QTEST_MAIN creates the application object that the clipboard and window tests need. The moc
// include provides the meta-object for the class declared in this file.
QTEST_MAIN(TestApp)
#include "test_app.moc"
