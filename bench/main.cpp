// pellix-bench: times the tool's phases against the controller simulator, side by side with the
// same requests sent through the tool's request channel without the window, at N APs and at a
// multiple of N.
#include "benchreport.h"
#include "benchrun.h"
#include "phaselines.h"
#include "quietoutput.h"
#include "wholenumberoption.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QProcess>
#include <QTextStream>

namespace {

// The same word goes into the report heading and to the child as the --log-pane value, so it must
// be one that the option parsing accepts.
QString logPaneName(const BenchRun::Settings& settings)
{
    return settings.logPaneShown ? QStringLiteral("shown") : QStringLiteral("hidden");
}

// Runs at that size in this process; false when the run could not start.
bool runHere(const BenchRun::Settings& settings, BenchReport::Run* result)
{
    // The run is destroyed on return, tearing down its window and simulator before the next run
    // begins. The results are copied out first.
    BenchRun run(settings);
    if (!run.run()) {
        QTextStream(stderr) << "The run with " << settings.aps
                            << " APs could not start: " << run.setUpProblem() << "\n";
        return false;
    }
    *result = {settings.aps, run.simulatorKb(), run.results()};
    return true;
}

// Runs at that size, the tool alone, in a new process of this program, so that the peak memory
// measured is that run's own.
bool runInChild(const BenchRun::Settings& settings, BenchReport::Run* result)
{
    // --lines makes the child print parseable lines, and --no-floor with --scale 1 makes it run
    // once with the tool alone. Its stderr is forwarded, so its messages appear here. Exit code 2
    // means its options were rejected. Exit code 1 passes this test, but it then prints no phases,
    // which is caught below.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--lines"), QStringLiteral("--no-floor"), QStringLiteral("--scale"),
                 QStringLiteral("1"), QStringLiteral("--aps"), QString::number(settings.aps),
                 QStringLiteral("--latency-ms"), QString::number(settings.latencyMs),
                 QStringLiteral("--groups"), QString::number(settings.groups), QStringLiteral("--repeat"),
                 QString::number(settings.repeats), QStringLiteral("--log-pane"), logPaneName(settings)});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() == 2) {
        QTextStream(stderr) << "The run with " << settings.aps << " APs did not finish\n";
        return false;
    }
    *result = {settings.aps, 0, {}};
    // Each line is either a phase parsed by PhaseLines::read or "simulator\t<KB>"; any other line
    // is ignored.
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        PhaseResult phase;
        if (PhaseLines::read(line, &phase))
            result->phases.append(phase);
        else if (line.startsWith(QLatin1String("simulator\t")))
            result->simulatorKb = line.section(QLatin1Char('\t'), 1).toLong();
    }
    if (result->phases.isEmpty()) {
        QTextStream(stderr) << "The run with " << settings.aps << " APs could not start\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Uses the offscreen platform unless the caller chose one, so the window needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    installQuietMessageHandler();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pellix-bench"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times connect, the channel survey, the export, the AP naming and override batches and the CSV\n"
        "import through the tool's window against the controller simulator, next to the same requests\n"
        "sent through the tool's request channel without the window, at N APs and at a multiple of N."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("aps"), QStringLiteral("APs in the zone (default 2000)."), QStringLiteral("N")},
        {QStringLiteral("latency-ms"), QStringLiteral("Simulated delay before every reply (default 0)."),
         QStringLiteral("MS")},
        {QStringLiteral("scale"),
         QStringLiteral("Second run with this many times the APs; 1 for none (default 5)."),
         QStringLiteral("K")},
        {QStringLiteral("groups"), QStringLiteral("AP groups in the zone (default 8)."), QStringLiteral("N")},
        {QStringLiteral("no-floor"), QStringLiteral("Time the tool alone, without the floor clients.")},
        {QStringLiteral("log-pane"),
         QStringLiteral("The log pane shown (as with -debug=yes) or hidden (default shown)."),
         QStringLiteral("shown|hidden")},
        {QStringLiteral("repeat"),
         QStringLiteral("Runs of each phase; the best counts, against machine noise (default 5)."),
         QStringLiteral("K")},
        {QStringLiteral("conn-sample"),
         QStringLiteral("Requests per phase sent on a new connection each (default 200)."),
         QStringLiteral("N")},
        {QStringLiteral("lines"),
         QStringLiteral("One run, its results as lines (how the larger run reports to this program).")},
    });
    parser.process(app);

    BenchRun::Settings settings;
    int scale = 5;
    // Any option out of range ends with exit code 2, which runInChild reports as a run that did
    // not finish.
    if (!readWholeNumberOption(parser, QStringLiteral("aps"), 1, 10000, &settings.aps) ||
        !readWholeNumberOption(parser, QStringLiteral("latency-ms"), 0, 10000, &settings.latencyMs) ||
        !readWholeNumberOption(parser, QStringLiteral("scale"), 1, 100, &scale) ||
        !readWholeNumberOption(parser, QStringLiteral("groups"), 1, 1000, &settings.groups) ||
        !readWholeNumberOption(parser, QStringLiteral("conn-sample"), 0, 100000,
                               &settings.newConnectionSample))
        return 2;
    settings.floor = !parser.isSet(QStringLiteral("no-floor"));
    // The struct's default is 1 repeat; the command line starts from 5, matching the help text.
    settings.repeats = 5;
    if (!readWholeNumberOption(parser, QStringLiteral("repeat"), 1, 100, &settings.repeats))
        return 2;
    const QString logPane = parser.value(QStringLiteral("log-pane"));
    if (!logPane.isEmpty() && logPane != QLatin1String("shown") && logPane != QLatin1String("hidden")) {
        QTextStream(stderr) << "--log-pane takes shown or hidden\n";
        return 2;
    }
    settings.logPaneShown = logPane != QLatin1String("hidden");
    // The product must stay within 10000: 2000 × 5 = 10000 passes, and 2001 × 5 = 10005 is
    // rejected. The option ranges keep the product far from int overflow.
    if (settings.aps * scale > 10000) {
        // The tool lists at most 10,000 APs of a zone in one request.
        QTextStream(stderr) << "--aps times --scale must stay at or below 10000\n";
        return 2;
    }

    QTextStream out(stdout);
    // Child mode prints the simulator line and then one line per phase. It exits 0, or 1 when the
    // run could not be set up.
    if (parser.isSet(QStringLiteral("lines"))) {
        BenchReport::Run run;
        if (!runHere(settings, &run))
            return 1;
        out << "simulator\t" << run.simulatorKb << "\n";
        for (const PhaseResult& phase : std::as_const(run.phases))
            out << PhaseLines::write(phase) << "\n";
        return 0;
    }
#if defined(NDEBUG)
    out << "pellix-bench (release build)\n";
#else
    out << "pellix-bench (DEBUG build: timings are not representative)\n";
#endif
    out.flush();

    const QString conditions =
        QStringLiteral("%1 AP groups, simulated latency %2 ms, log pane %3, best of %4 runs of each phase")
            .arg(settings.groups)
            .arg(settings.latencyMs)
            .arg(logPaneName(settings))
            .arg(settings.repeats);
    BenchReport report(conditions, settings.latencyMs, settings.newConnectionSample);
    BenchReport::Run run;
    // The first run happens in this process and is timed with the floor when --no-floor is absent.
    if (!runHere(settings, &run))
        return 1;
    report.addRun(run);
    if (scale > 1) {
        // The larger run times the tool alone, in a process of its own: the scale line needs no
        // floor, and the first run's heap would blur its peak memory.
        BenchRun::Settings larger = settings;
        // The larger run overwrites run after the first run has been added to the report.
        larger.aps = settings.aps * scale;
        if (!runInChild(larger, &run))
            return 1;
        // Repeats leave the heap larger than one pass would; the memory is that of one pass.
        if (larger.repeats > 1) {
            larger.repeats = 1;
            BenchReport::Run onePass;
            if (!runInChild(larger, &onePass))
                return 1;
            // Peak values are copied by index, so this relies on both children listing phases in
            // the same order. It stops at the shorter list.
            for (int i = 0; i < run.phases.size() && i < onePass.phases.size(); ++i)
                run.phases[i].peakKb = onePass.phases.at(i).peakKb;
            run.simulatorKb = onePass.simulatorKb;
        }
        report.addRun(run);
    }
    report.print(out);
    // Exits 1 when any phase recorded a problem; missed timing targets do not change the exit
    // code.
    return report.allPhasesSound() ? 0 : 1;
}
