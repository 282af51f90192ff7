#pragma once

#include "settings/IniFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class Platform;

// What the command line asks for. Without arguments of ours: the main window.
struct CommandLine {
    enum class Kind { Window, Start, TakeBack, Set, List, Help, Version, Error };
    Kind kind = Kind::Window;
    QString name;                    // the configuration to start, or to take the simulator's changes into
    QString error;                   // what is wrong with an option of ours
    QStringList ignored;             // arguments that are no option of ours ("Open with" gives a file): left unread
    QList<TIniFile::Change> values;  // --set: the values to set
    QStringList targets;             // --to: the configurations to set them in
    bool toAll = false;              // --to-all: in every configuration
    bool quiet = false;              // failures go to standard error only, without the failure report
    bool force = false;              // start, or write the simulator's file, even while the simulator runs
    bool textInWindow = false;       // help, list and version in a message box: no console shows them
};

CommandLine ParseCommandLine(const QStringList &arguments);

// Where the program runs.
struct Surroundings {
    bool hasConsole = false;      // a console shows standard output and standard error
    bool canShowWindows = false;  // a display shows windows
};

// The command as it can be carried out where the program runs: without a console the texts
// asked for are shown in a window; without a display no window is shown at all, and a failed
// start goes to standard error only.
CommandLine SuitedTo(CommandLine command, Surroundings surroundings);

// Whether carrying out the command may show a window, so that it needs the GUI application
// object; the other requests run without a window system.
bool NeedsWindows(const CommandLine &command);

QString CommandLineHelp();

// One line on standard error naming the arguments left unread, if any.
void WarnOfIgnoredArguments(const CommandLine &command);

// The main window was asked for where none can be shown: says so on standard error and
// returns the exit code 1. unanswered names the display servers named that did not answer
// (see UnansweredDisplays()), empty when none was named.
int ReportNoDisplay(const QString &unanswered = QString());

// A command that would show a window, run where the display servers named do not answer:
// says on standard error that no window is shown and its failure goes only there.
void WarnOfUnansweredDisplay(const QString &unanswered);

// Carries out any request but the window: prints what it asks for or starts the
// configuration, takes its changes back or sets values in configurations. Returns the exit
// code: 0 done, 1 the start, the take-back or any configuration's values failed (or the
// simulator runs, without --force), 2 an option of ours is wrong.
int RunCommandLine(const CommandLine &command, const QString &executablePath, Platform &platform);
