#include "app/app.h"
#include "app/appvars.h"
#include "app/mainmenubar.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

class TestApp : public QObject
{
    Q_OBJECT
private slots:
    void versionAndBuildDate();
    void menuBarHoldsFileAndEdit();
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
    first = first.addDays(3);
    QCOMPARE(App::BuildDate(), QDateTime(QDate(2019, 11, 20), QTime(0, 32, 40)));
}

void TestApp::menuBarHoldsFileAndEdit()
{
    MainMenuBar* bar = MainMenuBar::instance();
    QCOMPARE(MainMenuBar::instance(), bar);
    const QList<QAction*> menus = bar->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus.at(0)->text(), QStringLiteral("&File"));
    QCOMPARE(menus.at(1)->text(), QStringLiteral("&Edit"));
    QCOMPARE(bar->FileMenu()->actions(), QList<QAction*>{bar->FileQuit()});
    QCOMPARE(bar->FileQuit()->text(), QStringLiteral("E&xit"));

    QStringList edit;
    for (QAction* item : bar->EditMenu()->actions())
        edit << (item->isSeparator() ? QStringLiteral("-") : item->text() + QLatin1Char('|') +
                                                                  item->shortcut().toString());
    QCOMPARE(edit, (QStringList{"&Undo|Ctrl+Z", "-", "Cu&t|Ctrl+X", "&Copy|Ctrl+C", "&Paste|Ctrl+V", "&Delete|", "-",
                                "Select &All|Ctrl+A"}));
}

void TestApp::popSelByText_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("before");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("changes");

    QTest::newRow("empty popup") << QStringList{} << -1 << QStringList{"Default Zone"} << -1 << 0;
    QTest::newRow("first of two equal") << QStringList{"a", "Default Zone", "Default Zone"} << 0
                                        << QStringList{"Default Zone"} << 1 << 1;
    QTest::newRow("no such row keeps selection") << QStringList{"a", "b"} << 1 << QStringList{"c"} << 1 << 0;
    QTest::newRow("staging wins") << QStringList{"Default Zone", "Staging Zone"} << -1
                                  << QStringList{"Default Zone", "Staging Zone"} << 1 << 2;
    QTest::newRow("default stays alone") << QStringList{"A", "Default Zone"} << -1
                                         << QStringList{"Default Zone", "Staging Zone"} << 1 << 1;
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
    popup.setEnabled(false);
    QSignalSpy spy(&popup, &QComboBox::currentIndexChanged);
    for (const QString& text : asked)
        AppVars::PopSelByText(&popup, text);
    QCOMPARE(popup.currentIndex(), after);
    QCOMPARE(spy.count(), changes);
}

void TestApp::startValues()
{
    AppVars::reset();
    QVERIFY(AppVars::CVCookie.isEmpty() && AppVars::CVURL.isEmpty() && AppVars::CVZoneSel.isEmpty());
    QVERIFY(AppVars::arrorideURL.isEmpty() && AppVars::arrorideURLList.isEmpty() && AppVars::APGroupArr.isEmpty());
    QCOMPARE(AppVars::Green, QColor(0, 255, 0));
    QCOMPARE(AppVars::Red, QColor(255, 0, 0));
    QVERIFY(!AppVars::NowDate().isEmpty() && !AppVars::NowTime().isEmpty());
}

QTEST_MAIN(TestApp)
#include "test_app.moc"
