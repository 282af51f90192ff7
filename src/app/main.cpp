#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/FailureReport.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "app/controls/FileDialogs.h"
#include "platform/Console.h"
#include "platform/Display.h"
#include "platform/FreedMemory.h"
#include "platform/ProgramArguments.h"
#include "platform/QtPlatform.h"
#include "platform/RunningPrograms.h"
#include "platform/RussianQt.h"
#include "settings/SettingsLocation.h"

#include <QFileInfo>

namespace {

// The simulator launched through a script is known by its process while it runs: noted in
// the program's own folder, beside MgrConfig.ini, by a start, and read by every command that
// asks whether the simulator runs.
void KeepLaunchNotesBesideSettings()
{
    KeepLaunchNotesIn(QFileInfo(MgrConfigPath(QtPlatform::ExecutablePath())).absolutePath());
}

int ShowMainWindow(int argc, char **argv)
{
    THangarsetApplication app(argc, argv);
    QtPlatform platform;
    SystemFileDialogs fileDialogs;
    KeepLaunchNotesBesideSettings();
    const std::unique_ptr<TForm1> form1 = CreateMainWindow(QtPlatform::ExecutablePath(), platform, fileDialogs);
    if (!form1)
        return 0;
    try {
        form1->show();
        app.exec();
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}

int RunWithApplication(const CommandLine &command, int argc, char **argv)
{
    QtPlatform platform;
    if (NeedsWindows(command)) {
        THangarsetApplication app(argc, argv);
        KeepLaunchNotesBesideSettings();
        return RunCommandLine(command, QtPlatform::ExecutablePath(), platform);
    }
    int programNameOnly = 1;
    QCoreApplication app(programNameOnly, argv);
    UseRussianForQt();  // Qt's texts in the messages, as in the window
    KeepLaunchNotesBesideSettings();
    return RunCommandLine(command, QtPlatform::ExecutablePath(), platform);
}

}  // namespace

// Without options of ours the main window opens; the command line can start a configuration
// without it (see CommandLineHelp()). Whether a window may be needed is decided before the
// application object is made: the GUI one ends the program where no display can be had (none
// named, or the one named does not answer), and the other requests work in a terminal
// without one.
int main(int argc, char **argv)
{
    KeepFreedMemoryForReuse();
    // The user's configuration folder, where an installed program keeps MgrConfig.ini, is
    // named after the application, whichever application object is made.
    QCoreApplication::setApplicationName(FailureReport::kTitle);
    const CommandLine parsed = ParseCommandLine(ProgramArguments(argc, argv));
    const bool window = parsed.kind == CommandLine::Kind::Window;
    // The console is attached only to say something: closing it would end a window attached to it.
    const bool hasConsole = (!window || !parsed.ignored.isEmpty()) && Console::AttachToParent();
    bool canShowWindows = CanShowWindows();
    // Only a command that may show a window connects to the display, once, before Qt would.
    std::optional<QString> unanswered;
    if (canShowWindows && NeedsWindows(SuitedTo(parsed, {.hasConsole = hasConsole, .canShowWindows = true}))) {
        unanswered = UnansweredDisplays();
        canShowWindows = !unanswered;
    }
    const CommandLine command = SuitedTo(parsed, {.hasConsole = hasConsole, .canShowWindows = canShowWindows});
    WarnOfIgnoredArguments(command);
    if (!window) {
        if (unanswered)
            WarnOfUnansweredDisplay(*unanswered);
        return RunWithApplication(command, argc, argv);
    }
    if (!canShowWindows)
        return ReportNoDisplay(unanswered.value_or(QString()));
    Console::DetachFromParent();
    return ShowMainWindow(argc, argv);
}
