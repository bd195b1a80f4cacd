#include "app/app.h"
#include "app/commandline.h"
#include "app/mainmenubar.h"
#include "ui/dialogs.h"
#include "ui/pellix.h"

int main(int argc, char** argv)
{
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    App app(argc, argv);
    MainMenuBar::instance();
    QtDialogs dialogs;
    // Not deleted on close: a close can come during a handler's wait, inside a nested event loop, and
    // the handler must unwind before its window goes.
    Pellix window(dialogs, processCommandLine());
    return app.exec();
}
