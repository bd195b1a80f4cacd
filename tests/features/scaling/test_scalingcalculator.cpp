/*
 * Tests calculateScaling directly, with no application object, by building ScalingInputs through
 * inputsFor and comparing the returned ScalingResult. The tables in the anonymous namespace state
 * the expected results separately from the calculator: effective nodes, then capacity, then the
 * switch count with no APs planned. everyConfiguration walks every edition, version row, node
 * count and redundancy setting against those tables. plannedAps checks the switch count at chosen
 * AP numbers, and the last test covers inputs with neither edition flag set.
 */
#include "features/scaling/scalingcalculator.h"

#include <QtTest>

namespace {

// Effective nodes by node slider value, without and with the redundancy box.
const int effectiveNodes[5][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {3, 3}};
// Capacity by edition (0 Brisa, 1 Altura) and effective nodes.
const long long capacityOf[2][4] = {{0, 1024, 2048, 3072}, {0, 10000, 20000, 30000}};
// Switches with no APs planned, by edition, effective nodes and version row 1 to 3.
const long long switchesAtZero[2][4][3] = {
    {{0, 0, 0}, {51, 204, 204}, {102, 409, 409}, {153, 614, 614}},
    {{0, 0, 0}, {500, 1250, 2000}, {1000, 2500, 4000}, {1500, 3750, 6000}},
};
// Indexed by versionRow from 0 to 3 and used only in row names; row 0 is the one with no switch
// support, which is why switchesAtZero has just three columns and is read at row - 1.
const char* const versionNames[] = {"pre 5.0", "5.0", "5.1", "5.1.1 onwards"};

// Maps edition 0 to brisa and 1 to altura, so any other value sets neither flag; versionRow, nodes
// and aps pass through unchecked.
ScalingInputs inputsFor(int edition, int versionRow, int nodes, bool redundant, long long aps)
{
    ScalingInputs in;
    in.brisa = edition == 0;
    in.altura = edition == 1;
    in.versionRow = versionRow;
    in.nodes = nodes;
    in.redundant = redundant;
    in.apsPlanned = aps;
    return in;
}

} // namespace

// Qt Test runs the slots below in declaration order, feeding each _data table row to its
// same-named test.
class TestScalingCalculator : public QObject
{
    Q_OBJECT
private slots:
    void everyConfiguration_data();
    void everyConfiguration();
    void plannedAps_data();
    void plannedAps();
    void neitherEditionGivesNoCapacity();
};

// Both editions, every version, one to four nodes with and without redundancy, and the AP slider
// at 0, at its maximum and beyond a maximum that has just come down.
void TestScalingCalculator::everyConfiguration_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("versionRow");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<bool>("redundant");
    QTest::addColumn<long long>("apsBefore");
    QTest::addColumn<long long>("capacity");
    QTest::addColumn<long long>("apsAfter");
    QTest::addColumn<QString>("switchText");
    QTest::addColumn<bool>("redundantEnabled");
    QTest::addColumn<bool>("redundantChecked");

    // 2 editions × 4 versions × 4 node counts × 2 redundancy settings × 3 slider rows give 192
    // rows.
    for (int edition : {0, 1}) {
        for (int row = 0; row < 4; ++row) {
            for (int nodes = 1; nodes <= 4; ++nodes) {
                for (bool redundant : {false, true}) {
                    // The node count is the row index, so index 0 is never read; for example, 3
                    // nodes with redundancy give 2 effective nodes and a Brisa capacity of 2048.
                    const int effective = effectiveNodes[nodes][redundant ? 1 : 0];
                    const long long capacity = capacityOf[edition][effective];
                    // The box can only be changed at 2 or 3 nodes; at 4 it is checked whatever the
                    // redundant input, and at 1 it is never checked.
                    const bool boxEnabled = nodes == 2 || nodes == 3;
                    const bool boxChecked = nodes == 4 || (boxEnabled && redundant);
                    const QByteArray name = QByteArray(edition ? "Altura" : "Brisa") + ' ' +
                                            versionNames[row] + ' ' + QByteArray::number(nodes) +
                                            (redundant ? " nodes redundant" : " nodes");
                    // With no APs planned the whole capacity is left for switches, e.g. Altura 5.1
                    // with 3 effective nodes expects 6000.
                    const QString atZero = row == 0
                                               ? QStringLiteral("N/A")
                                               : QString::number(switchesAtZero[edition][effective][row - 1]);
                    const QString atMax = row == 0 ? QStringLiteral("N/A") : QStringLiteral("0");
                    // Without switch support the slider is pinned to the capacity whatever it held.
                    QTest::newRow(name + ", slider at 0")
                        << edition << row << nodes << redundant << 0LL << capacity
                        << (row == 0 ? capacity : 0LL) << atZero << boxEnabled << boxChecked;
                    QTest::newRow(name + ", slider at maximum")
                        << edition << row << nodes << redundant << capacity << capacity << capacity << atMax
                        << boxEnabled << boxChecked;
                    // 30001 is above the largest capacity in capacityOf, so the calculator must
                    // clamp it to the capacity in every configuration.
                    QTest::newRow(name + ", slider beyond maximum")
                        << edition << row << nodes << redundant << 30001LL << capacity << capacity << atMax
                        << boxEnabled << boxChecked;
                }
            }
        }
    }
}

void TestScalingCalculator::everyConfiguration()
{
    QFETCH(int, edition);
    QFETCH(int, versionRow);
    QFETCH(int, nodes);
    QFETCH(bool, redundant);
    QFETCH(long long, apsBefore);

    const ScalingResult r = calculateScaling(inputsFor(edition, versionRow, nodes, redundant, apsBefore));

    QTEST(r.capacity, "capacity");
    QTEST(r.apsPlanned, "apsAfter");
    // The AP text is always derived from the clamped count, never from the input.
    QCOMPARE(r.apText, QString::number(r.apsPlanned));
    QTEST(r.switchText, "switchText");
    // Only version row 0 lacks switch support.
    QCOMPARE(r.switchesSupported, versionRow != 0);
    QTEST(r.redundantEnabled, "redundantEnabled");
    QTEST(r.redundantChecked, "redundantChecked");
}

// The floor applies once, to what the planned APs leave, not to each quotient.
void TestScalingCalculator::plannedAps_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("versionRow");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<bool>("redundant");
    QTest::addColumn<long long>("aps");
    QTest::addColumn<QString>("switchText");

    // The expected counts agree with whole APs per switch per version, e.g. Brisa 5.0 gives 51
    // switches at 0 APs, and 10 APs leave 50.
    QTest::newRow("Brisa 5.0, 10 APs") << 0 << 1 << 1 << false << 10LL << QStringLiteral("50");
    QTest::newRow("Brisa 5.0, 500 APs") << 0 << 1 << 1 << false << 500LL << QStringLiteral("26");
    QTest::newRow("Brisa 5.0, 1023 APs") << 0 << 1 << 1 << false << 1023LL << QStringLiteral("0");
    // 1019 of 1024 APs leave room for exactly one more switch, e.g. (1024 − 1019) / 5 = 1 against
    // 204 switches at zero.
    QTest::newRow("Brisa 5.1, 1019 APs") << 0 << 2 << 1 << false << 1019LL << QStringLiteral("1");
    QTest::newRow("Altura 5.1, 3 nodes, 1024 APs")
        << 1 << 2 << 3 << false << 1024LL << QStringLiteral("3622");
    QTest::newRow("Altura 5.1, 4 nodes, 30000 APs") << 1 << 2 << 4 << false << 30000LL << QStringLiteral("0");
    QTest::newRow("Altura 5.1.1, 2 redundant, 9996 APs")
        << 1 << 3 << 2 << true << 9996LL << QStringLiteral("0");
    // -5 is treated as 0, so the result is the Brisa 5.1 one-node value at zero, 204.
    QTest::newRow("negative slider counts as 0") << 0 << 2 << 1 << false << -5LL << QStringLiteral("204");
}

void TestScalingCalculator::plannedAps()
{
    QFETCH(int, edition);
    QFETCH(int, versionRow);
    QFETCH(int, nodes);
    QFETCH(bool, redundant);
    QFETCH(long long, aps);

    QTEST(calculateScaling(inputsFor(edition, versionRow, nodes, redundant, aps)).switchText, "switchText");
}

void TestScalingCalculator::neitherEditionGivesNoCapacity()
{
    ScalingInputs in = inputsFor(0, 1, 2, false, 100);
    // inputsFor gave Brisa; clearing it leaves neither edition, which must yield zero capacity, so
    // even the 100 planned APs clamp to 0.
    in.brisa = false;
    const ScalingResult r = calculateScaling(in);
    QCOMPARE(r.capacity, 0LL);
    QCOMPARE(r.apText, QStringLiteral("0"));
    QCOMPARE(r.switchText, QStringLiteral("0"));
}

QTEST_APPLESS_MAIN(TestScalingCalculator)
#include "test_scalingcalculator.moc"
