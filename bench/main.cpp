// pellix-bench: times the tool's phases against the controller simulator, side by side with a
// minimal client sending the same requests, at N APs and at a multiple of N.
#include "benchreport.h"
#include "benchrun.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

namespace {

bool readNumber(const QCommandLineParser& parser, const QString& name, int low, int high, int* out)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < low || value > high) {
        QTextStream(stderr) << "--" << name << " takes a whole number from " << low << " to " << high << "\n";
        return false;
    }
    *out = value;
    return true;
}

// The offscreen platform warns about a window feature it lacks; that would bury the table.
QtMessageHandler defaultHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pellix-bench"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times connect, the channel survey, the export, the AP naming and override batches and the CSV\n"
        "import through the tool's window against the controller simulator, next to the same requests\n"
        "sent by a minimal client, at N APs and at a multiple of N."));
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
         QStringLiteral("Runs of each phase; the best counts, against machine noise (default 3)."),
         QStringLiteral("K")},
        {QStringLiteral("conn-sample"),
         QStringLiteral("Requests per phase sent on a new connection each (default 200)."),
         QStringLiteral("N")},
    });
    parser.process(app);

    BenchRun::Settings settings;
    int scale = 5;
    if (!readNumber(parser, QStringLiteral("aps"), 1, 10000, &settings.aps) ||
        !readNumber(parser, QStringLiteral("latency-ms"), 0, 10000, &settings.latencyMs) ||
        !readNumber(parser, QStringLiteral("scale"), 1, 100, &scale) ||
        !readNumber(parser, QStringLiteral("groups"), 1, 1000, &settings.groups) ||
        !readNumber(parser, QStringLiteral("conn-sample"), 0, 100000, &settings.newConnectionSample))
        return 2;
    settings.floor = !parser.isSet(QStringLiteral("no-floor"));
    settings.repeats = 3;
    if (!readNumber(parser, QStringLiteral("repeat"), 1, 100, &settings.repeats))
        return 2;
    const QString logPane = parser.value(QStringLiteral("log-pane"));
    if (!logPane.isEmpty() && logPane != QLatin1String("shown") && logPane != QLatin1String("hidden")) {
        QTextStream(stderr) << "--log-pane takes shown or hidden\n";
        return 2;
    }
    settings.logPaneShown = logPane != QLatin1String("hidden");
    if (settings.aps * scale > 10000) {
        // The tool lists at most 10,000 APs of a zone in one request.
        QTextStream(stderr) << "--aps times --scale must stay at or below 10000\n";
        return 2;
    }

    QTextStream out(stdout);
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
            .arg(settings.logPaneShown ? QStringLiteral("shown") : QStringLiteral("hidden"))
            .arg(settings.repeats);
    BenchReport report(conditions, settings.latencyMs, settings.newConnectionSample);
    QVector<BenchRun::Settings> runs{settings};
    if (scale > 1) {
        // The larger run times the tool alone: the scale line needs no floor, and the floor's
        // copy of every request would only blur the tool's memory.
        BenchRun::Settings larger = settings;
        larger.aps = settings.aps * scale;
        larger.floor = false;
        runs.append(larger);
    }
    for (const BenchRun::Settings& runSettings : runs) {
        BenchRun run(runSettings);
        if (!run.run()) {
            QTextStream(stderr) << "The run with " << runSettings.aps
                                << " APs could not start: " << run.setUpProblem() << "\n";
            return 1;
        }
        report.addRun({runSettings.aps, run.simulatorKb(), run.results()});
    }
    report.print(out);
    return report.allPhasesSound() ? 0 : 1;
}
