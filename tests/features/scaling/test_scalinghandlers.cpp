#include "guifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

namespace {

// What the Scaling page shows after a change.
struct Shown
{
    int maximum;
    int value;
    QString apText;
    QString switchText;
    bool sliderEnabled;
    bool boxEnabled;
    bool boxChecked;
};

} // namespace

class TestScalingHandlers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void designInputsGiveDesignState();
    void loweredMaximumClampsTheSlider();
    void versionWithoutSwitchesPinsTheSlider();
    void redundancyFollowsTheNodeSlider();
    void apSliderAloneRecounts();

private:
    Pellix& w() { return m_fixture->window(); }
    // Checks the page against what was expected and against itself: the AP field shows the
    // slider's value and the switch field what that value leaves.
    void expect(const Shown& shown);

    std::unique_ptr<GuiFixture> m_fixture;
};

void TestScalingHandlers::init()
{
    m_fixture = std::make_unique<GuiFixture>();
    w().tabMain->setCurrentIndex(5);
}

void TestScalingHandlers::cleanup()
{
    m_fixture.reset();
}

void TestScalingHandlers::expect(const Shown& shown)
{
    QCOMPARE(w().sldScalAPSwitch->maximum(), shown.maximum);
    QCOMPARE(w().sldScalAPSwitch->minimum(), 0);
    QCOMPARE(w().sldScalAPSwitch->value(), shown.value);
    QCOMPARE(w().txtScalAP->text(), shown.apText);
    QCOMPARE(w().txtScalAP->text(), QString::number(w().sldScalAPSwitch->value()));
    QCOMPARE(w().txtScalSwitch->text(), shown.switchText);
    QCOMPARE(w().sldScalAPSwitch->isEnabled(), shown.sliderEnabled);
    QCOMPARE(w().txtScalSwitch->isEnabled(), shown.sliderEnabled);
    QCOMPARE(w().lblScalSwitch->isEnabled(), shown.sliderEnabled);
    QCOMPARE(w().chkScalRedundant->isEnabled(), shown.boxEnabled);
    QCOMPARE(w().chkScalRedundant->isChecked(), shown.boxChecked);
}

void TestScalingHandlers::designInputsGiveDesignState()
{
    expect({1024, 1024, "1024", "0", true, false, false});
    w().ScalCalc();
    expect({1024, 1024, "1024", "0", true, false, false});
}

// Altura with 3 nodes and 20000 APs planned, then Brisa: the maximum comes down to 3072 and takes
// the value with it; the fields must show the clamped value, never a negative count.
void TestScalingHandlers::loweredMaximumClampsTheSlider()
{
    QSignalSpy valueChanges(w().sldScalAPSwitch, &QSlider::valueChanged);
    w().radScalDash(1)->click();
    w().sldScalClusterSize->setValue(3);
    expect({30000, 1024, "1024", "3622", true, true, false});
    w().sldScalAPSwitch->setValue(20000);
    expect({30000, 20000, "20000", "1250", true, true, false});

    w().radScalDash(0)->click();
    expect({3072, 3072, "3072", "0", true, true, false});

    // Redundancy lowers it again, to two nodes' worth.
    w().chkScalRedundant->click();
    expect({2048, 2048, "2048", "0", true, true, true});
    // Only the user's own move of the AP slider was reported.
    QCOMPARE(valueChanges.count(), 1);
}

void TestScalingHandlers::versionWithoutSwitchesPinsTheSlider()
{
    w().sldScalAPSwitch->setValue(100);
    w().popScalVer->setCurrentIndex(0);
    expect({1024, 1024, "1024", "N/A", false, false, false});

    // Back to a version with switches: the slider is free again at the value it was pinned to.
    w().popScalVer->setCurrentIndex(2);
    expect({1024, 1024, "1024", "0", true, false, false});

    w().radScalDash(1)->click();
    w().popScalVer->setCurrentIndex(0);
    w().sldScalClusterSize->setValue(4);
    expect({30000, 30000, "30000", "N/A", false, false, true});

    w().popScalVer->setCurrentIndex(1);
    w().sldScalAPSwitch->setValue(0);
    expect({30000, 0, "0", "1500", true, false, true});
}

void TestScalingHandlers::redundancyFollowsTheNodeSlider()
{
    w().sldScalClusterSize->setValue(2);
    expect({2048, 1024, "1024", "204", true, true, false});
    w().chkScalRedundant->click();
    expect({1024, 1024, "1024", "0", true, true, true});

    // One node: the box is cleared and disabled; back at two it no longer counts.
    w().sldScalClusterSize->setValue(1);
    expect({1024, 1024, "1024", "0", true, false, false});
    w().sldScalClusterSize->setValue(2);
    expect({2048, 1024, "1024", "204", true, true, false});

    // Four nodes check it and keep a spare; at three it stays checked until the user clears it.
    w().sldScalClusterSize->setValue(4);
    expect({3072, 1024, "1024", "409", true, false, true});
    w().sldScalClusterSize->setValue(3);
    expect({2048, 1024, "1024", "204", true, true, true});
    w().chkScalRedundant->click();
    expect({3072, 1024, "1024", "409", true, true, false});
}

void TestScalingHandlers::apSliderAloneRecounts()
{
    w().popScalVer->setCurrentIndex(1);
    w().sldScalAPSwitch->setValue(10);
    expect({1024, 10, "10", "50", true, false, false});
    w().sldScalAPSwitch->setValue(500);
    expect({1024, 500, "500", "26", true, false, false});
    w().sldScalAPSwitch->setValue(0);
    expect({1024, 0, "0", "51", true, false, false});
    // A value past the end stops at the maximum.
    w().sldScalAPSwitch->setValue(5000);
    expect({1024, 1024, "1024", "0", true, false, false});
}

QTEST_MAIN(TestScalingHandlers)
#include "test_scalinghandlers.moc"
