/*
 * Drives one benchmark run. setUp starts the controller simulator, builds the real window over
 * scripted dialogs and writes a generated CSV. queuePhases turns each phase and repeat into a
 * begin step and an end step, and run executes the steps in a local event loop, one step per
 * zero-delay timer. The event loop runs freely between a phase's begin and end steps, so work the
 * handler leaves to it counts in the wall time, the loop watch and the drained request record.
 * endPhase checks the outcome, replays the recorded requests through the floor client and folds
 * each repeat into the phase's best result.
 */
#include "benchrun.h"

#include "controllersim.h"
#include "processmemory.h"
#include "replayclient.h"

#include "app/appvars.h"
#include "features/export/apinventorycsv.h"
#include "ui/listbox.h"
#include "ui/pellix.h"
#include "ui/wrapper_cv.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

// The same credentials go to the simulator options and to the window's command line, so the tool's
// login matches.
const QString User = QStringLiteral("admin");
const QString Password = QStringLiteral("bench-password");
// Override keys left ticked for the override batch; the others are cleared as a user would.
const int KeysKept = 3;
// Requests each AP costs the override batch: the keys, the two radios and the IP mode.
const int OverrideRequestsPerAp = KeysKept + 3;

// Builds a deterministic row for AP number n. The MAC is the four bytes of n in upper-case hex, so
// n = 258 gives 02:00:00:00:01:02. The IP is 10.1.(n/250 % 256).(n%250 + 2), so n = 251 gives
// 10.1.1.3. Every third row has a description containing a quote and a comma, which need CSV
// quoting.
ApInventoryRow generatedRow(int n)
{
    ApInventoryRow row;
    row.mac = QStringLiteral("02:00:%1:%2:%3:%4")
                  .arg((n >> 24) & 0xFF, 2, 16, QLatin1Char('0'))
                  .arg((n >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                  .arg((n >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                  .arg(n & 0xFF, 2, 16, QLatin1Char('0'))
                  .toUpper();
    row.name = QStringLiteral("Floor %1 AP %2").arg(n % 12).arg(n);
    row.description = n % 3 == 0 ? QStringLiteral("Meeting room \"Birch\", east wing") : QString();
    row.location = QStringLiteral("Building %1, Floor %2").arg(n % 4 + 1).arg(n % 12);
    row.latitude = QString::number(-33.8688 + (n % 2000) / 100000.0, 'f', 6);
    row.longitude = QString::number(151.2093 + (n % 1700) / 100000.0, 'f', 6);
    row.wifi24Channel = QString::number(1 + 5 * (n % 3));
    row.wifi50Channel = QString::number(36 + 4 * (n % 8));
    row.serial = QString::number(211900000000LL + n);
    row.connectionState = QStringLiteral("Connect");
    row.model = QStringLiteral("CV-510");
    row.ipType = QStringLiteral("Dynamic");
    row.ip = QStringLiteral("10.1.%1.%2").arg(n / 250 % 256).arg(n % 250 + 2);
    return row;
}

// Counts exact matches in one column over every row of the list.
int countCells(const ListBox* list, int column, const QString& text)
{
    int count = 0;
    for (int row = 0; row < list->rowCount(); ++row)
        count += list->cell(row, column) == text ? 1 : 0;
    return count;
}

} // namespace

// The drain timer starts only in beginPhase. Its lambda dereferences m_sim, which exists only
// after setUp has created it.
BenchRun::BenchRun(const Settings& settings) : m_settings(settings)
{
    // Often enough that the simulator's log never holds much of a batch.
    m_drain.setInterval(20);
    QObject::connect(&m_drain, &QTimer::timeout, [this]() { m_record.drain(*m_sim); });
}

// Tears down the window and floor client before the simulator they talk to. The global AppVars are
// then reset, so a later run in the same process starts fresh.
BenchRun::~BenchRun()
{
    m_window.reset();
    m_floor.reset();
    m_sim.reset();
    AppVars::reset();
}

// Blocks in a local event loop until m_finished quits it. The first step is posted with zero delay
// so that it runs inside that loop. The result is true even when phases failed; those failures are
// kept in results().
bool BenchRun::run()
{
    if (!setUp())
        return false;
    queuePhases();
    QEventLoop loop;
    m_finished = [&loop]() { loop.quit(); };
    QTimer::singleShot(0, &loop, [this]() { runNextStep(); });
    loop.exec();
    return true;
}

// Each failure leaves a reason in m_setUpProblem and returns false before any phase is queued.
bool BenchRun::setUp()
{
    if (!m_dir.isValid()) {
        m_setUpProblem = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return false;
    }
    ControllerSim::Options options;
    options.zones = 1;
    options.apsPerZone = m_settings.aps;
    options.groupsPerZone = m_settings.groups;
    options.latencyMs = m_settings.latencyMs;
    options.user = User;
    options.password = Password;
    const long before = currentMemoryKb();
    m_sim = std::make_unique<ControllerSim>(options);
    if (!m_sim->start()) {
        m_setUpProblem = QStringLiteral("the controller simulator did not start");
        return false;
    }
    // The difference brackets only the simulator's construction and start. For example, 120000 KB
    // before and 150000 KB after gives 30000.
    m_simulatorKb = currentMemoryKb() - before;
    // The record keeps request contents only when they will be replayed to the floor.
    m_record.setKeeping(m_settings.floor);
    m_floor = std::make_unique<ReplayClient>(m_sim->baseUrl(), m_sim->sha256());

    // The globals are reset before the window is built, so no cookie or zone from an earlier run
    // carries over.
    AppVars::reset();
    m_dialogs.trustCertificates = true;
    // The window gets a command line as the tool would, pointing at the local simulator's port.
    // The debug flag decides whether the log pane is shown.
    const QString commandLine =
        QStringLiteral("pellix -ip=127.0.0.1 -prt=%1 -usr=%2 -pwd=%3 -debug=%4")
            .arg(m_sim->port())
            .arg(User, Password)
            .arg(m_settings.logPaneShown ? QStringLiteral("yes") : QStringLiteral("no"));
    m_window = std::make_unique<Pellix>(m_dialogs, commandLine);
    // The keep-alive would only add a request at a random point of a phase.
    m_window->timeKeepalive->setInterval(24 * 3600 * 1000);
    // Lets the window process its pending startup events before anything is timed.
    QApplication::processEvents();

    m_exportPath = m_dir.filePath(QStringLiteral("export.csv"));
    m_generatedPath = writeGeneratedCsv();
    if (m_generatedPath.isEmpty()) {
        m_setUpProblem = QStringLiteral("could not write the generated CSV file");
        return false;
    }
    return true;
}

// Phases are queued in this order, and later ones depend on earlier ones: naming and overrides
// import the file the export phase wrote, so reordering needs their prepare steps changed too. The
// lambdas hold w by reference to *m_window, which lives until the destructor.
void BenchRun::queuePhases()
{
    Pellix& w = *m_window;
    const Step nothing = []() {};

    // A press of Connect while connected logs off: a repeat starts from a closed session.
    const Step loggedOff = [&w]() {
        // Connect is pressed only while a cookie is held, so the first repeat, with no session,
        // starts directly.
        if (!AppVars::CVCookie.isEmpty())
            w.btnConnect_Action();
    };
    queuePhase(
        QStringLiteral("connect"), loggedOff, [&w]() { w.btnConnect_Action(); },
        [this]() { return checkConnected(); });

    queuePhase(
        QStringLiteral("channel survey"), nothing, [&w]() { w.btnChanLoad_Action(); },
        [this]() { return checkSurvey(m_current); });

    // The queued answer makes the save dialog return the export path without user input.
    queuePhase(
        QStringLiteral("export"), [this]() { m_dialogs.saveFileAnswers.enqueue(m_exportPath); },
        [&w]() { w.btnCSVExport_Action(); }, [this]() { return checkExport(); });

    // Importing the export file is part of the untimed preparation; only the GO handler is timed.
    queuePhase(
        QStringLiteral("AP naming"),
        [this, &w]() {
            m_dialogs.openFileAnswers.enqueue(m_exportPath);
            w.btnCSVImport_Action();
        },
        [&w]() { w.btnGO_Action(); }, [this]() { return checkNaming(); });

    // Rows from KeysKept onward are unticked, and each is passed through the cell handler as a
    // click would be. The first KeysKept keys stay ticked, which gives OverrideRequestsPerAp
    // requests per AP.
    queuePhase(
        QStringLiteral("overrides"),
        [this, &w]() {
            m_dialogs.openFileAnswers.enqueue(m_exportPath);
            w.btnorideCSVImport_Action();
            ListBox* options = w.listorideOptions;
            for (int row = KeysKept; row < options->rowCount(); ++row) {
                options->setCellCheckBox(row, 1, false);
                w.listorideOptions_CellAction(options, row, 1);
            }
            w.radoride2G(1)->setChecked(true);
            w.radoride5G(0)->setChecked(true);
            w.radorideIPAddr(0)->setChecked(true);
        },
        [&w]() { w.btnorideGO_Action(); }, [this]() { return checkOverrides(m_current); });

    // Imports the generated file, whose row count equals the AP count.
    queuePhase(
        QStringLiteral("CSV import"), [this]() { m_dialogs.openFileAnswers.enqueue(m_generatedPath); },
        [&w]() { w.btnCSVImport_Action(); }, [this]() { return checkImport(); });
}

// Each repeat queues two steps, and the event loop runs between them. The first step flushes the
// log, records the log length on repeat 0 or trims back to it on later repeats, prepares, starts
// the clocks and calls the handler. The second step ends the phase. The lambdas copy name,
// prepare, action and check because the queued steps outlive this call.
void BenchRun::queuePhase(const QString& name, const Step& prepare, const Step& action,
                          const std::function<QString()>& check)
{
    for (int repeat = 0; repeat < m_settings.repeats; ++repeat) {
        queueStep([this, name, prepare, action, repeat]() {
            m_window->flushLog();
            if (repeat == 0)
                m_logLength = m_window->txtDebug->document()->characterCount();
            else
                restoreLog();
            prepare();
            beginPhase(name, repeat);
            action();
        });
        queueStep([this, check]() { endPhase(check); });
    }
}

// An empty queue calls m_finished, which quits the loop in run. The next step is posted with the
// window as its context, so it does not run if the window has been destroyed.
void BenchRun::runNextStep()
{
    if (m_steps.isEmpty()) {
        m_finished();
        return;
    }
    const Step step = m_steps.takeFirst();
    step();
    // From the event loop again, as the next click would come.
    QTimer::singleShot(0, m_window.get(), [this]() { runNextStep(); });
}

// characterCount includes the document's final paragraph separator, so position m_logLength - 1 is
// the end of the text present when repeat 0 began, and everything after it is removed. Clearing
// the undo stacks keeps the removed text from staying in the undo history.
void BenchRun::restoreLog()
{
    QTextDocument* log = m_window->txtDebug->document();
    QTextCursor cursor(log);
    cursor.setPosition(m_logLength - 1);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    log->clearUndoRedoStacks();
}

// Repeat 0 appends an empty result for keepBest to fill; later repeats fold into m_results.last().
// The simulator's requests and the record are cleared before the timers start, so nothing from
// earlier is counted.
void BenchRun::beginPhase(const QString& name, int repeat)
{
    if (repeat == 0) {
        PhaseResult result;
        result.name = name;
        m_results.append(result);
    }
    m_current = PhaseResult();
    m_current.name = name;
    m_messagesBefore = int(m_dialogs.messages.size());
    m_sim->clearRequests();
    m_record.clear();
    m_drain.start();
    m_watch.start();
    m_clock.start();
}

// The wall time is read before the watch and drain timer are stopped, so stopping them is not
// timed. The last drain collects requests logged since the previous drain tick. A dialog message
// counts as the problem only when the check itself passed.
void BenchRun::endPhase(const std::function<QString()>& check)
{
    PhaseResult& current = m_current;
    current.wallMs = m_clock.nsecsElapsed() / 1e6;
    m_watch.stop();
    m_drain.stop();
    current.worstGapMs = m_watch.worstGapMs();
    current.worstGapStartMs = m_watch.worstGapStartMs();
    current.peakKb = peakMemoryKb();

    m_record.drain(*m_sim);
    current.requests = m_record.count();
    current.problem = check();
    if (current.problem.isEmpty() && m_dialogs.messages.size() > m_messagesBefore)
        current.problem = QStringLiteral("message shown: ") + m_dialogs.messages.at(m_messagesBefore);
    // Runs after the check and the request count are taken. The records are cleared afterwards, so
    // the floor replay does not affect the phase's figures.
    sendFloor(current);
    m_record.clear();
    keepBest(m_results.last(), current);
}

// The first repeat is recognised by a wallMs of 0. A differing request count is flagged only when
// this repeat has no problem of its own, and the first problem found is kept. The requests come
// from the fastest repeat, together with its wallMs. The floor and new-connection times keep the
// lowest positive value, the gap keeps the smallest worst (gaps of 80, 12 and 15 ms give 12) and
// the peak keeps the largest.
void BenchRun::keepBest(PhaseResult& best, const PhaseResult& repeat)
{
    const bool first = best.wallMs == 0;
    if (!first && repeat.requests != best.requests && repeat.problem.isEmpty())
        best.problem = QStringLiteral("%1 requests in one repeat, %2 in another")
                           .arg(repeat.requests)
                           .arg(best.requests);
    if (best.problem.isEmpty())
        best.problem = repeat.problem;
    if (first || repeat.wallMs < best.wallMs) {
        best.wallMs = repeat.wallMs;
        best.requests = repeat.requests;
    }
    if (first || (repeat.floorMs > 0 && repeat.floorMs < best.floorMs))
        best.floorMs = repeat.floorMs;
    if (first || (repeat.newConnectionSample > 0 && repeat.newConnectionMs < best.newConnectionMs)) {
        best.newConnectionMs = repeat.newConnectionMs;
        best.newConnectionSample = repeat.newConnectionSample;
    }
    // A stall in every repeat is the tool's; one in a single repeat may be the machine's.
    if (first || repeat.worstGapMs < best.worstGapMs) {
        best.worstGapMs = repeat.worstGapMs;
        best.worstGapStartMs = repeat.worstGapStartMs;
    }
    best.peakKb = std::max(best.peakKb, repeat.peakKb);
}

// Does nothing when the floor is off or no requests were recorded, so floorMs stays 0 and the
// table prints dashes. The sample is the first newConnectionSample requests, and mid clamps it to
// the list size.
void BenchRun::sendFloor(PhaseResult& result)
{
    const QList<SimRequest>& requests = m_record.requests();
    if (!m_settings.floor || requests.isEmpty())
        return;
    int answered = 0;
    result.floorMs = timeFloor(requests, true, &answered);
    const QList<SimRequest> sample = requests.mid(0, m_settings.newConnectionSample);
    int sampleAnswered = 0;
    result.newConnectionMs = timeFloor(sample, false, &sampleAnswered);
    result.newConnectionSample = int(sample.size());

    // A shortfall in replies becomes the problem only if none was found before. The two sends are
    // summed in the message.
    if (result.problem.isEmpty() && (answered != requests.size() || sampleAnswered != sample.size()))
        result.problem = QStringLiteral("the floor client got %1 of %2 replies")
                             .arg(answered + sampleAnswered)
                             .arg(requests.size() + sample.size());
}

// Sends the requests in slices of 500, summing only the send time; 1200 requests go out as 500,
// 500 and 200. Clearing the simulator's log after each slice is untimed and keeps the floor's own
// requests from piling up there.
double BenchRun::timeFloor(const QList<SimRequest>& requests, bool keptAlive, int* answered)
{
    const qsizetype slice = 500;
    double ms = 0;
    *answered = 0;
    for (qsizetype first = 0; first < requests.size(); first += slice) {
        const QList<SimRequest> part = requests.mid(first, slice);
        QElapsedTimer clock;
        clock.start();
        *answered += keptAlive ? m_floor->sendKeptAlive(part) : m_floor->sendEachOnNewConnection(part);
        ms += clock.nsecsElapsed() / 1e6;
        m_sim->clearRequests();
    }
    return ms;
}

// Rows are numbered 1 to aps. A failed open or a short write returns an empty path, which setUp
// treats as failure.
QString BenchRun::writeGeneratedCsv()
{
    QVector<ApInventoryRow> rows;
    rows.reserve(m_settings.aps);
    for (int n = 1; n <= m_settings.aps; ++n)
        rows.append(generatedRow(n));
    const QString path = m_dir.filePath(QStringLiteral("generated.csv"));
    QFile file(path);
    const QByteArray content = apInventoryCsv(rows);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// Connected means a cookie is set and the selected zone is the id of the simulator's first zone.
QString BenchRun::checkConnected() const
{
    if (AppVars::CVCookie.isEmpty())
        return QStringLiteral("not connected");
    if (AppVars::CVZoneSel != m_sim->zones().value(0).id)
        return QStringLiteral("the zone was not selected");
    return QString();
}

// The expected count is one list request, one summary per AP and one per group met. For example,
// 2000 APs with 8 groups met gives 1 + 2000 + 8 = 2009. APGroupArr is read after the phase has
// filled it.
QString BenchRun::checkSurvey(const PhaseResult& result) const
{
    // The AP list, one summary per AP and the names of the groups met.
    const int expected = 1 + m_settings.aps + int(AppVars::APGroupArr.size());
    if (result.requests != expected)
        return QStringLiteral("%1 requests, expected %2").arg(result.requests).arg(expected);
    if (m_window->listChan2->rowCount() < 3 || m_window->listChan5->rowCount() < 3)
        return QStringLiteral("the channel tables were not filled");
    return QString();
}

// Counts CRLF line ends, expecting a header plus one line per AP; 2000 APs give 2001.
QString BenchRun::checkExport() const
{
    QFile file(m_exportPath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no export file");
    const int lines = int(file.readAll().count("\r\n"));
    if (lines != m_settings.aps + 1)
        return QStringLiteral("the export holds %1 lines, expected %2").arg(lines).arg(m_settings.aps + 1);
    return QString();
}

// The last column holds each row's result, and every one of exactly aps rows must read "OK!".
QString BenchRun::checkNaming() const
{
    const ListBox* list = m_window->listAP;
    const int resultColumn = list->columnCount() - 1;
    const int ok = countCells(list, resultColumn, QStringLiteral("OK!"));
    if (list->rowCount() != m_settings.aps || ok != m_settings.aps)
        return QStringLiteral("%1 of %2 APs named").arg(ok).arg(m_settings.aps);
    return QString();
}

// With KeysKept at 3, each AP costs 6 requests, so 2000 APs must produce 12000. Column 2 must be
// empty on exactly aps rows.
QString BenchRun::checkOverrides(const PhaseResult& result) const
{
    const int expected = OverrideRequestsPerAp * m_settings.aps;
    if (result.requests != expected)
        return QStringLiteral("%1 requests, expected %2").arg(result.requests).arg(expected);
    const ListBox* list = m_window->listorideAP;
    const int clean = countCells(list, 2, QString());
    if (clean != m_settings.aps)
        return QStringLiteral("%1 of %2 APs without errors").arg(clean).arg(m_settings.aps);
    return QString();
}

// Only the row count is checked, not the cell contents.
QString BenchRun::checkImport() const
{
    if (m_window->listAP->rowCount() != m_settings.aps)
        return QStringLiteral("%1 rows imported, expected %2")
            .arg(m_window->listAP->rowCount())
            .arg(m_settings.aps);
    return QString();
}
