// Closing the window, or File > Exit, while a handler waits for the controller.
#include "simfixture.h"

#include "app/appvars.h"
#include "ui/listbox.h"
#include "ui/wrapper_cv.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Gives an empty array when the file cannot be opened, so a deleted export file fails the
// comparison with the earlier bytes.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWindowClose : public QObject
{
    Q_OBJECT
private slots:
    void closingEndsTheWait_data();
    void closingEndsTheWait();
};

// Each row pairs a user action with the method and path pattern of the request the simulator
// stalls, and chooses the menu or the close button as the way out.
void TestWindowClose::closingEndsTheWait_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("method"); // of the request that never gets its reply
    QTest::addColumn<QString>("stalled");
    QTest::addColumn<bool>("byMenu"); // File > Exit, else the window's close button

    QTest::newRow("connect") << "connect" << QByteArray("POST") << "/session$" << false;
    QTest::newRow("zone list") << "connect" << QByteArray("GET") << "/orvzones\\?" << true;
    QTest::newRow("survey") << "survey" << QByteArray("GET") << "/operational/summary$" << false;
    QTest::newRow("export") << "export" << QByteArray("GET") << "/operational/summary$" << true;
    QTest::newRow("AP naming") << "naming" << QByteArray("PATCH") << "/aps/" << false;
    QTest::newRow("overrides") << "overrides" << QByteArray("DELETE") << "/aps/" << true;
    QTest::newRow("zone time-outs") << "zones" << QByteArray("PATCH") << "/apRebootTimeout$" << false;
    QTest::newRow("keep-alive") << "keepalive" << QByteArray("GET") << "/session$" << true;
}

void TestWindowClose::closingEndsTheWait()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, method);
    QFETCH(QString, stalled);
    QFETCH(bool, byMenu);

    SimFixture f;
    Pellix& w = f.window();
    // The connect rows must start logged out, since their own click makes the stalled login or
    // zone-list request.
    if (action != QLatin1String("connect"))
        QVERIFY(f.connect());
    // Long enough that only the close can end the wait within the test's limit.
    w.CV->setTimeoutMs(20000);
    QTemporaryDir dir;
    const QString exportPath = dir.filePath(QStringLiteral("inventory.csv"));
    // Written before the action so the end of the test can show the cut-off export neither
    // replaced this content nor left extra files.
    const QByteArray earlier = "an earlier file\r\n";
    {
        QFile file(exportPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    // Up to three access points from the selected zone fill both lists, so the naming and override
    // handlers have rows to send.
    const QList<SimAp> aps = f.sim().aps(AppVars::CVZoneSel);
    for (int i = 0; i < 3 && i < aps.size(); ++i) {
        w.listAP->addRow({aps.at(i).mac, QStringLiteral("Name %1").arg(i)});
        w.listorideAP->addRow({aps.at(i).mac, QString(), QString()});
    }
    // The stall holds every matching request; clearing the log first makes the counts cover only
    // this action.
    f.sim().addFault(SimFault::stall(method, stalled).always());
    f.sim().clearRequests();

    // Stays -1 if the stalled request never shows up, which the check after the action reports.
    int requestsAtClose = -1;
    QTimer closer;
    // Polls every 5 ms and closes only once the stalled request is logged, then stops itself so
    // the close happens once.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (f.sim().requestsMatching(method, stalled).isEmpty())
            return;
        closer.stop();
        requestsAtClose = f.sim().requestCount();
        if (byMenu)
            w.FileQuit()->trigger();
        else
            w.close();
    });
    closer.start(5);

    QElapsedTimer clock;
    clock.start();
    // Each click returns only when its handler stops waiting, so the clock times the whole wait.
    if (action == QLatin1String("connect")) {
        w.btnConnect->click();
    } else if (action == QLatin1String("survey")) {
        w.btnChanLoad->click();
    } else if (action == QLatin1String("export")) {
        f.dialogs().saveFileAnswers.enqueue(exportPath);
        w.btnCSVExport->click();
    } else if (action == QLatin1String("naming")) {
        w.btnGO->click();
    } else if (action == QLatin1String("overrides")) {
        w.btnorideGO->click();
    } else if (action == QLatin1String("zones")) {
        // The zone handler asks for confirmation first; the button is enabled by hand so the click
        // is not ignored.
        f.dialogs().yesNoAnswers.enqueue(true);
        w.btnTimeoutsGO->setEnabled(true);
        w.btnTimeoutsGO->click();
    } else {
        w.timeKeepalive_Action();
    }

    QVERIFY2(requestsAtClose > 0, "the stalled request never went out");
    // Ten seconds is half the controller time-out, so passing shows the close, not the time-out,
    // ended the wait.
    QVERIFY2(clock.elapsed() < 10000, "the wait did not end with the window");
    QVERIFY(!w.isVisible());
    QVERIFY(w.CV->isShutDown());
    QVERIFY(!w.timeKeepalive->isActive());
    // Nothing goes out after the close, neither from the unwinding handler nor later.
    QTest::qWait(100);
    QCOMPARE(f.sim().requestCount(), requestsAtClose);
    QCOMPARE(fileBytes(exportPath), earlier);
    // Hidden files are listed too, so a leftover temporary file from the export would show here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"inventory.csv"});
}

QTEST_MAIN(TestWindowClose)
#include "test_windowclose.moc"
