/*
 * Starts the controller simulator, builds the window with a command line that points at its port
 * and credentials, and then adjusts the window for tests. Teardown removes the window before the
 * simulator. connect reports success by whether a session cookie was set.
 */
#include "simfixture.h"

#include "app/appvars.h"
#include "ui/wrapper_cv.h"

#include <QApplication>

ControllerSim::Options SimFixture::defaultOptions()
{
    ControllerSim::Options options;
    options.zones = 3;
    options.apsPerZone = 20;
    options.user = QString::fromLatin1(User);
    options.password = QString::fromLatin1(Password);
    return options;
}

SimFixture::SimFixture(const ControllerSim::Options& options)
    : m_sim(std::make_unique<ControllerSim>(options))
{
    if (!m_sim->start())
        qFatal("The controller simulator did not start");
    // The two-argument arg fills %2 and %3 together, after %1 has taken the port.
    m_gui = std::make_unique<GuiFixture>(QStringLiteral("pellix -ip=127.0.0.1 -prt=%1 -usr=%2 -pwd=%3")
                                             .arg(m_sim->port())
                                             .arg(options.user, options.password));
    dialogs().trustCertificates = true;
    window().CV->setTimeoutMs(ChannelTimeoutMs);
    // Running, as in the tool, but a day away.
    window().timeKeepalive->setInterval(24 * 3600 * 1000);
}

SimFixture::~SimFixture()
{
    // Destroys the window first and the simulator it was pointed at second.
    m_gui.reset();
    m_sim.reset();
}

bool SimFixture::connect()
{
    window().btnConnect_Action();
    QApplication::processEvents();
    return !AppVars::CVCookie.isEmpty();
}
