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
    Pellix* window = new Pellix(dialogs, processCommandLine());
    window->setAttribute(Qt::WA_DeleteOnClose);
    return app.exec();
}
