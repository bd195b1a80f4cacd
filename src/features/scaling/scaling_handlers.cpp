// The Scaling page's offline capacity calculator.
#include "features/scaling/scalingcalculator.h"
#include "ui/pellix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

void Pellix::sldScalAPSwitch_ValueChanged()
{
    ScalCalc();
}

void Pellix::radScalDash_Action()
{
    ScalCalc();
}

void Pellix::ScalCalc()
{
    ScalingInputs inputs;
    inputs.versionRow = popScalVer->currentIndex();
    inputs.nodes = sldScalClusterSize->value();
    inputs.redundant = chkScalRedundant->checkState() == Qt::Checked;
    inputs.brisa = radScalDash(0)->isChecked();
    inputs.altura = radScalDash(1)->isChecked();
    inputs.apsPlanned = sldScalAPSwitch->value();
    const ScalingResult result = calculateScaling(inputs);

    // The result already holds the slider's final value, so the writes below must not start a
    // second run from the middle of this one (a lowered maximum moves the value and would).
    const QSignalBlocker quietSlider(sldScalAPSwitch);
    const QSignalBlocker quietBox(chkScalRedundant);

    txtScalSwitch->setEnabled(result.switchesSupported);
    lblScalSwitch->setEnabled(result.switchesSupported);
    chkScalRedundant->setEnabled(result.redundantEnabled);
    chkScalRedundant->setChecked(result.redundantChecked);
    sldScalAPSwitch->setMaximum(int(result.capacity));
    sldScalAPSwitch->setValue(int(result.apsPlanned));
    sldScalAPSwitch->setEnabled(result.switchesSupported);
    txtScalAP->setText(result.apText);
    txtScalSwitch->setText(result.switchText);
}
