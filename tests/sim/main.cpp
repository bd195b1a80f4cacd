// pellix-sim: the controller simulator on its own, for the demo and benchmarks.
#include "controllersim.h"
#include "wholenumberoption.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

#include <csignal>

namespace {

void quitOnSignal(int)
{
    QCoreApplication::quit();
}

} // namespace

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
    });
    parser.process(app);

    ControllerSim::Options options;
    options.user =
        parser.isSet(QStringLiteral("user")) ? parser.value(QStringLiteral("user")) : QStringLiteral("admin");
    options.password = parser.value(QStringLiteral("password"));
    if (options.password.isEmpty()) {
        QTextStream(stderr) << "--password is required: the simulator has no password of its own.\n";
        return 2;
    }
    int port = 0;
    int seed = 1;
    if (!readWholeNumberOption(parser, QStringLiteral("zones"), 0, 100000, &options.zones) ||
        !readWholeNumberOption(parser, QStringLiteral("aps"), 0, 1000000, &options.apsPerZone) ||
        !readWholeNumberOption(parser, QStringLiteral("groups"), 1, 10000, &options.groupsPerZone) ||
        !readWholeNumberOption(parser, QStringLiteral("latency-ms"), 0, 600000, &options.latencyMs) ||
        !readWholeNumberOption(parser, QStringLiteral("port"), 0, 65535, &port) ||
        !readWholeNumberOption(parser, QStringLiteral("seed"), 0, 2147483647, &seed))
        return 2;
    options.port = quint16(port);
    options.seed = quint32(seed);

    ControllerSim sim(options);
    if (!sim.start()) {
        QTextStream(stderr) << "Could not listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    QTextStream out(stdout);
    out << "pellix-sim listening on 127.0.0.1:" << sim.port() << " (" << options.zones << " zones, "
        << options.apsPerZone << " APs per zone)\n"
        << "certificate SHA-256: " << sim.sha256() << "\n";
    out.flush();

    if (parser.isSet(QStringLiteral("port-file"))) {
        QSaveFile file(parser.value(QStringLiteral("port-file")));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(sim.port()) + '\n') < 0 ||
            !file.commit()) {
            QTextStream(stderr) << "Could not write the port file\n";
            return 1;
        }
    }

    std::signal(SIGINT, quitOnSignal);
    std::signal(SIGTERM, quitOnSignal);
    const int code = app.exec();
    sim.stop();
    return code;
}
