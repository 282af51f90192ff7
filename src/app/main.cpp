#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "platform/FreedMemory.h"
#include "platform/QtPlatform.h"

namespace {

int ShowMainWindow(int argc, char **argv)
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

} // namespace

// Without arguments the main window opens; the command line can start a configuration
// without it (see CommandLineHelp()). Only a start, which may show the failure report,
// needs the display: the other requests also work in a terminal without one.
int main(int argc, char **argv)
{
    KeepFreedMemoryForReuse();
    const CommandLine command = ParseCommandLine(ProgramArguments(argc, argv));
    if (command.kind == CommandLine::Kind::Window)
        return ShowMainWindow(argc, argv);
    QtPlatform platform;
    if (command.kind == CommandLine::Kind::Start) {
        THangarsetApplication app(argc, argv);
        return RunCommandLine(command, QtPlatform::ExecutablePath(), platform);
    }
    int programNameOnly = 1;
    QCoreApplication app(programNameOnly, argv);
    return RunCommandLine(command, QtPlatform::ExecutablePath(), platform);
}
