#include "ui/repaintpacer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

namespace {

// A child that counts its paints and shows the last value it was given.
class CountingWidget : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;
    int shown = -1;
    int value = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        shown = value;
    }
};

} // namespace

class TestRepaintPacer : public QObject
{
    Q_OBJECT
private slots:
    void burstIsPaintedOncePerInterval();
    void loneChangeIsPaintedAtOnce();
};

// A batch changes the window once per request, far faster than a screen shows frames.
void TestRepaintPacer::burstIsPaintedOncePerInterval()
{
    const int intervalMs = 200;
    QWidget window;
    window.resize(200, 100);
    CountingWidget* child = new CountingWidget(&window);
    child->setGeometry(10, 10, 50, 50);
    new RepaintPacer(&window, intervalMs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(intervalMs + 50);

    const int before = child->paints;
    QElapsedTimer clock;
    clock.start();
    int changes = 0;
    while (clock.elapsed() < intervalMs / 2) {
        child->value = ++changes;
        child->update();
        QCoreApplication::processEvents();
    }
    QVERIFY(changes > 20);
    QVERIFY2(child->paints - before <= 2, qPrintable(QString::number(child->paints - before)));

    // Nothing is lost: the last change shows within one interval.
    QTRY_COMPARE_WITH_TIMEOUT(child->shown, changes, intervalMs * 3);
}

void TestRepaintPacer::loneChangeIsPaintedAtOnce()
{
    QWidget window;
    window.resize(200, 100);
    CountingWidget* child = new CountingWidget(&window);
    child->setGeometry(10, 10, 50, 50);
    new RepaintPacer(&window, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300);

    child->value = 7;
    child->update();
    QCoreApplication::processEvents();
    QCOMPARE(child->shown, 7);
}

QTEST_MAIN(TestRepaintPacer)
#include "test_repaintpacer.moc"
