#pragma once

#include "loopwatch.h"
#include "phaseresult.h"
#include "requestrecord.h"
#include "scripteddialogs.h"
#include "simrequest.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

class ControllerSim;
class Pellix;
class ReplayClient;

// One run of the benchmark at one size: the controller simulator with that many APs in its zone,
// the tool's real window with a scripted dialog seam, and every phase of an administrator's
// session timed in turn: the tool first, then the same requests from the floor clients.
class BenchRun
{
public:
    struct Settings
    {
        int aps = 2000;
        int groups = 8;
        int latencyMs = 0;
        int newConnectionSample = 200; // requests per phase sent on a new connection each
        bool floor = true;             // false: only the tool is timed
        bool logPaneShown = true;      // as with -debug=yes
        int repeats = 1;               // each phase, keeping the best of them
    };

    explicit BenchRun(const Settings& settings);
    ~BenchRun();
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    // Runs every phase; false when the run could not be set up. A phase that did not do what it
    // should says so in its problem.
    bool run();
    QString setUpProblem() const { return m_setUpProblem; }
    const QVector<PhaseResult>& results() const { return m_results; }
    // What starting the simulator (its thread, certificate and model) added to this process.
    long simulatorKb() const { return m_simulatorKb; }

private:
    using Step = std::function<void()>;

    bool setUp();
    void queuePhases();
    // A phase: prepare (not timed), the handler (timed from its call until the event loop has
    // taken back control, so work the handler leaves to the loop counts too), then the check.
    void queuePhase(const QString& name, const Step& prepare, const Step& action,
                    const std::function<QString()>& check);
    void queueStep(const Step& step) { m_steps.append(step); }
    void runNextStep();

    void beginPhase(const QString& name, int repeat);
    // Takes off what the earlier runs of the phase appended to the log pane, so every run does
    // the same work, and the peak memory is that of one pass.
    void restoreLog();
    void endPhase(const std::function<QString()>& check);
    void sendFloor(PhaseResult& result);
    // The fastest repeat's times, the floor's fastest, and the smallest of the worst gaps.
    static void keepBest(PhaseResult& best, const PhaseResult& repeat);
    // Times the floor client over the requests, in slices, emptying the simulator's log of the
    // floor's own requests between them.
    double timeFloor(const QList<SimRequest>& requests, bool keptAlive, int* answered);

    QString writeGeneratedCsv();

    QString checkConnected() const;
    QString checkSurvey(const PhaseResult& result) const;
    QString checkExport() const;
    QString checkNaming() const;
    QString checkOverrides(const PhaseResult& result) const;
    QString checkImport() const;

    Settings m_settings;
    QString m_setUpProblem;
    long m_simulatorKb = 0;
    std::unique_ptr<ControllerSim> m_sim;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<Pellix> m_window;
    std::unique_ptr<ReplayClient> m_floor;
    QTemporaryDir m_dir;
    QString m_exportPath;
    QString m_generatedPath;

    QList<Step> m_steps;
    LoopWatch m_watch;
    RequestRecord m_record;
    QTimer m_drain;
    QElapsedTimer m_clock;
    int m_messagesBefore = 0;
    int m_logLength = 0;   // of the log pane when a phase's first run began
    PhaseResult m_current; // the repeat under way
    QVector<PhaseResult> m_results;
    std::function<void()> m_finished;
};
