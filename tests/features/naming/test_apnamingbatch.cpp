// The GO! batch of the AP Naming page.
#include "guifixture.h"

#include "app/appvars.h"
#include "controller/wrapper_cv.h"
#include "ui/listbox.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

class TestApNamingBatch : public QObject
{
    Q_OBJECT
private slots:
    void emptyTable();
};

void TestApNamingBatch::emptyTable()
{
    GuiFixture f;
    AppVars::CVCookie = QStringLiteral("session=abc");
    f.window().CV->setRequestHeader("Cookie", "session=old");
    f.window().btnGO->setEnabled(true);
    f.window().btnGO->click();

    QCOMPARE(f.log(), QStringLiteral("No APs to import!  Please select a CSV file.\n--\n"));
    QVERIFY(f.window().btnGO->isEnabled());
    QVERIFY(f.window().timeKeepalive->isActive());
    QVERIFY(!f.window().progBar->isVisible());
    QCOMPARE(f.window().CV->requestHeader("Cookie"), QByteArray("session=abc"));
    QCOMPARE(f.window().CV->requestsInFlight(), 0);
    AppVars::reset();
}

QTEST_MAIN(TestApNamingBatch)
#include "test_apnamingbatch.moc"
