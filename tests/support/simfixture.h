#pragma once

#include "controllersim.h"
#include "guifixture.h"

#include <memory>

// The window tests' fixture with a controller: the simulator started (3 zones of 20 APs by
// default) and the window built with a command line that points at it. The certificate question
// is answered Yes, the channel time-out is short and the keep-alive does not fire during a test.
class SimFixture
{
public:
    static constexpr const char* User = "admin";
    static constexpr const char* Password = "sim-test-password";
    static constexpr int ChannelTimeoutMs = 1000;

    // The simulator's default options for these tests, with the user and password above.
    static ControllerSim::Options defaultOptions();

    explicit SimFixture(const ControllerSim::Options& options = defaultOptions());
    ~SimFixture();

    ControllerSim& sim() { return *m_sim; }
    GuiFixture& gui() { return *m_gui; }
    Pellix& window() { return m_gui->window(); }
    ScriptedDialogs& dialogs() { return m_gui->dialogs(); }
    QString log() const { return m_gui->log(); }

    // Presses Connect; true when the tool holds a session afterwards.
    bool connect();

private:
    std::unique_ptr<ControllerSim> m_sim;
    std::unique_ptr<GuiFixture> m_gui;
};
