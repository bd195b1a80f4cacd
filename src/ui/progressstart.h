#pragma once

#include <QProgressBar>

// Shows the progress bar empty, for a run of the given number of steps. A run of no steps gets a
// range of one step: a bar from 0 to 0 is drawn as an endless busy animation.
inline void startProgress(QProgressBar* bar, int steps)
{
    bar->setRange(0, steps > 0 ? steps : 1);
    bar->setValue(0);
    bar->setVisible(true);
}
