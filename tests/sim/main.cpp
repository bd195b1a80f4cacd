// pellix-sim: the controller simulator on its own, for the demo and benchmarks.
#include "controllersim.h"
#include "wholenumberoption.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <functional>

namespace {

// SIGINT and SIGTERM both end the event loop, so main goes on to stop the simulator.
void quitOnSignal(int)
{
    QCoreApplication::quit();
}

// "METHOD,PATTERN" or "METHOD,PATTERN,STATUS,FILE[,TYPE]" (the pattern holds no comma); an empty
// method matches any.
bool scriptedFault(const QString& text, bool withReply, SimFault* fault)
{
    // The text is split on every comma, so a comma inside the pattern or file name shifts the
    // fields and the count check fails.
    const QStringList parts = text.split(QLatin1Char(','));
    // A drop needs exactly 2 fields and a reply 4 or 5; for example "GET,orvzones" is a drop, and
    // "GET,orvzones,500,body.json" is a reply.
    if (withReply ? parts.size() != 4 && parts.size() != 5 : parts.size() != 2)
        return false;
    const QByteArray method = parts.at(0).toLatin1();
    if (!withReply) {
        *fault = SimFault::drop(method, parts.at(1)).always();
        return true;
    }
    bool ok = false;
    // The status must be a whole number from 100 to 599: "200" passes, while "99" or "abc" is
    // refused. The body file must open for reading and is read whole.
    const int status = parts.at(2).toInt(&ok);
    QFile body(parts.at(3));
    if (!ok || status < 100 || status > 599 || !body.open(QIODevice::ReadOnly))
        return false;
    *fault = SimFault::reply(method, parts.at(1), status, body.readAll()).always();
    // A fifth field labels the reply with that Content-Type. A blank TYPE, as in "GET,x,200,f, ",
    // is refused rather than sent as an empty header.
    if (parts.size() == 5) {
        const QByteArray contentType = parts.at(4).trimmed().toLatin1();
        if (contentType.isEmpty())
            return false;
        fault->headers.append({QByteArrayLiteral("Content-Type"), contentType});
    }
    return true;
}

// Returns false only when the file cannot be opened; an empty file gives empty bytes and true.
bool readFile(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

// "METHOD,PATTERN,FILE[,ENDING]": the file's bytes as the whole reply, then the connection goes on
// to the next request, or ends as ENDING says: close (TLS close_notify), cut (no close_notify) or
// reset.
bool rawFault(const QString& text, SimFault* fault)
{
    const QStringList parts = text.split(QLatin1Char(','));
    QByteArray bytes;
    // A raw fault takes 3 or 4 fields, and its file must be readable.
    if (parts.size() < 3 || parts.size() > 4 || !readFile(parts.at(2), &bytes))
        return false;
    // Without a fourth field the ending is "open", so the connection stays open for the next
    // request.
    const QString ending = parts.value(3, QStringLiteral("open"));
    const QList<QPair<QString, SimFault::Ending>> endings = {
        {QStringLiteral("open"), SimFault::Ending::KeepOpen},
        {QStringLiteral("close"), SimFault::Ending::CloseNotify},
        {QStringLiteral("cut"), SimFault::Ending::Cut},
        {QStringLiteral("reset"), SimFault::Ending::Reset}};
    // The ending is compared case-sensitively with the table, so "Close" or any unlisted word is
    // refused.
    for (const auto& e : endings) {
        if (e.first == ending) {
            *fault = SimFault::raw(parts.at(0).toLatin1(), parts.at(1), bytes, e.second).always();
            return true;
        }
    }
    return false;
}

// "METHOD,PATTERN,HEADFILE,UNITFILE": the first file's bytes, then the second's again and again.
bool endlessFault(const QString& text, SimFault* fault)
{
    const QStringList parts = text.split(QLatin1Char(','));
    QByteArray head;
    QByteArray unit;
    // The head file may be empty, but an empty unit file is refused.
    if (parts.size() != 4 || !readFile(parts.at(2), &head) || !readFile(parts.at(3), &unit) || unit.isEmpty())
        return false;
    *fault = SimFault::endless(parts.at(0).toLatin1(), parts.at(1), head, unit).always();
    return true;
}

} // namespace

// Reads and checks the options, gathers the faults, starts the simulator, and prints the port and
// fingerprint. It then optionally writes the port file and logs requests, and runs until a signal
// quits the event loop.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pellix-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Controller simulator: serves the controller REST API the tool uses over HTTPS on 127.0.0.1,\n"
        "from an in-memory model, with a self-signed certificate made at start."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("zones"), QStringLiteral("Number of zones (default 3)."), QStringLiteral("N")},
        {QStringLiteral("aps"), QStringLiteral("Number of APs in EACH zone (default 20)."),
         QStringLiteral("N")},
        {QStringLiteral("groups"), QStringLiteral("Number of AP groups in each zone (default 3)."),
         QStringLiteral("N")},
        {QStringLiteral("latency-ms"), QStringLiteral("Delay before every reply, in ms (default 0)."),
         QStringLiteral("N")},
        {QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1; 0 picks a free one (default 0)."),
         QStringLiteral("N")},
        {QStringLiteral("port-file"), QStringLiteral("Write the port to this file once listening."),
         QStringLiteral("PATH")},
        {QStringLiteral("user"), QStringLiteral("User name that may log in (default admin)."),
         QStringLiteral("NAME")},
        {QStringLiteral("password"), QStringLiteral("Password that may log in (required)."),
         QStringLiteral("TEXT")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated model (default 1)."),
         QStringLiteral("N")},
        {QStringLiteral("drop"),
         QStringLiteral("Close the connection without a reply after reading each request of that method "
                        "(empty: any) whose target the pattern finds. Repeatable."),
         QStringLiteral("METHOD,PATTERN")},
        {QStringLiteral("reply"),
         QStringLiteral("Answer each request of that method (empty: any) whose target the pattern finds "
                        "with that status and the file's bytes as body, labelled with the Content-Type "
                        "TYPE when given (else as JSON). Repeatable."),
         QStringLiteral("METHOD,PATTERN,STATUS,FILE[,TYPE]")},
        {QStringLiteral("raw"),
         QStringLiteral(
             "Answer each request of that method (empty: any) whose target the pattern finds "
             "with the file's bytes as they stand (head included), then go on to the next "
             "request, or end the connection: close (with TLS close_notify), cut (without) or reset. "
             "Repeatable."),
         QStringLiteral("METHOD,PATTERN,FILE[,ENDING]")},
        {QStringLiteral("endless"),
         QStringLiteral("Answer each request of that method (empty: any) whose target the pattern finds "
                        "with the first file's bytes, then the second file's again and again, without "
                        "end. Repeatable."),
         QStringLiteral("METHOD,PATTERN,HEADFILE,UNITFILE")},
        {QStringLiteral("end-sessions-after"),
         QStringLiteral("Every session ends once N requests have been answered, as when a session "
                        "expires on the controller."),
         QStringLiteral("N")},
        {QStringLiteral("log-requests"),
         QStringLiteral("Print each request as it arrives: method, target, status and header names.")},
    });
    // `process` handles --help and rejects unknown options by exiting.
    parser.process(app);

    ControllerSim::Options options;
    // "admin" is used only when --user is absent, so "--user=" gives an empty user name.
    options.user =
        parser.isSet(QStringLiteral("user")) ? parser.value(QStringLiteral("user")) : QStringLiteral("admin");
    options.password = parser.value(QStringLiteral("password"));
    if (options.password.isEmpty()) {
        // Exit code 2 marks bad usage; 1 marks failures at run time, such as listening or writing
        // the port file.
        QTextStream(stderr) << "--password is required: the simulator has no password of its own.\n";
        return 2;
    }
    // Port and seed are read as int and then narrowed; the ranges make both fit, since 65535 fits
    // quint16 and 2147483647 fits quint32.
    int port = 0;
    int seed = 1;
    // The reads short-circuit, so the first bad option ends the program. Zones and APs may be 0,
    // but each zone needs at least one group.
    if (!readWholeNumberOption(parser, QStringLiteral("zones"), 0, 100000, &options.zones) ||
        !readWholeNumberOption(parser, QStringLiteral("aps"), 0, 1000000, &options.apsPerZone) ||
        !readWholeNumberOption(parser, QStringLiteral("groups"), 1, 10000, &options.groupsPerZone) ||
        !readWholeNumberOption(parser, QStringLiteral("latency-ms"), 0, 600000, &options.latencyMs) ||
        !readWholeNumberOption(parser, QStringLiteral("port"), 0, 65535, &port) ||
        !readWholeNumberOption(parser, QStringLiteral("seed"), 0, 2147483647, &seed))
        return 2;
    options.port = quint16(port);
    options.seed = quint32(seed);

    // Each option's values, in the order of this table and then as given.
    using FaultReader = std::function<bool(const QString&, SimFault*)>;
    const QList<QPair<QString, FaultReader>> faultOptions = {
        {QStringLiteral("drop"), [](const QString& v, SimFault* f) { return scriptedFault(v, false, f); }},
        {QStringLiteral("reply"), [](const QString& v, SimFault* f) { return scriptedFault(v, true, f); }},
        {QStringLiteral("raw"), rawFault},
        {QStringLiteral("endless"), endlessFault}};
    QList<SimFault> faults;
    for (const auto& option : faultOptions) {
        for (const QString& value : parser.values(option.first)) {
            SimFault fault;
            // The first value that cannot be used ends the program, naming the option and the
            // value.
            if (!option.second(value, &fault)) {
                QTextStream(stderr) << "--" << option.first << ": cannot use \"" << value << "\"\n";
                return 2;
            }
            faults.append(fault);
        }
    }
    int endSessionsAfter = 0;
    // The default of 0 means the option is off; only a positive count is passed on.
    if (!readWholeNumberOption(parser, QStringLiteral("end-sessions-after"), 0, 100000000, &endSessionsAfter))
        return 2;

    // Faults and the session limit are set before start, so no request is served without them.
    ControllerSim sim(options);
    for (const SimFault& fault : std::as_const(faults))
        sim.addFault(fault);
    if (endSessionsAfter > 0)
        sim.endSessionsAfter(endSessionsAfter);
    if (!sim.start()) {
        // This prints the port that was asked for, which is 0 when a free port was wanted.
        QTextStream(stderr) << "Could not listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    QTextStream out(stdout);
    out << "pellix-sim listening on 127.0.0.1:" << sim.port() << " (" << options.zones << " zones, "
        << options.apsPerZone << " APs per zone)\n"
        << "certificate SHA-256: " << sim.sha256() << "\n";
    // Flushed at once, so a process reading the piped stdout sees the port and fingerprint without
    // waiting for buffered output.
    out.flush();

    if (parser.isSet(QStringLiteral("port-file"))) {
        // QSaveFile writes to a temporary file and renames it at commit, so a reader polling the
        // path never sees a partial number.
        QSaveFile file(parser.value(QStringLiteral("port-file")));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(sim.port()) + '\n') < 0 ||
            !file.commit()) {
            QTextStream(stderr) << "Could not write the port file\n";
            return 1;
        }
    }

    // The request log, drained as it fills, so what reached the controller can be read off.
    QTimer requestPrinter;
    if (parser.isSet(QStringLiteral("log-requests"))) {
        // The lambda captures sim and out by reference; the timer is declared after both, so it is
        // destroyed before them.
        QObject::connect(&requestPrinter, &QTimer::timeout, [&sim, &out] {
            // `takeRequests` empties the log in the same step, so each request is printed once
            // even while new ones arrive.
            for (const SimRequest& request : sim.takeRequests()) {
                QStringList names;
                for (const auto& header : request.headers)
                    names.append(QString::fromLatin1(header.first));
                // Each line reads "request <connection> <method> <target> -> <status> [<header
                // names>]".
                out << "request " << request.connection << ' ' << request.method << ' ' << request.path
                    << " -> " << request.status << " [" << names.join(QLatin1Char(' ')) << "]\n";
            }
            out.flush();
        });
        // The log is polled every 20 ms on the main thread.
        requestPrinter.start(20);
    }

    std::signal(SIGINT, quitOnSignal);
    std::signal(SIGTERM, quitOnSignal);
    const int code = app.exec();
    // The simulator is stopped before returning; the destructor would also call stop.
    sim.stop();
    return code;
}
