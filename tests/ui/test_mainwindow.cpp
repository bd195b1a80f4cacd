#include "guifixture.h"

#include <QtTest>

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void opensWithStartupNote();
};

void TestMainWindow::opensWithStartupNote()
{
    GuiFixture f;
    QCOMPARE(f.dialogs().messages,
             QStringList{
                 QStringLiteral("Note:  This version of Pellix only works with Corvella OS v5 and above.")});
    QCOMPARE(f.window().windowTitle(), QStringLiteral("Pellix 5 for Orvane Corvella"));
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
