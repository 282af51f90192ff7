#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "platform/QtPlatform.h"

// Hangarset reads no command line: MgrConfig.ini beside the executable is all it needs.
int main(int argc, char **argv)
{
    THangarsetApplication app(argc, argv);
    QtPlatform platform;
    const StartUpWindows windows = CreateStartUpWindows(QtPlatform::ExecutablePath(), platform);
    if (!windows.form1)
        return 0;
    try {
        windows.form1->show();
        app.exec();
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}
