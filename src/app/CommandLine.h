#pragma once

#include <QString>
#include <QStringList>

class Platform;

// What the command line asks for. Without arguments: the main window.
struct CommandLine {
    enum class Kind { Window, Start, List, Help, Version, Error };
    Kind kind = Kind::Window;
    QString name;   // the configuration to start
    QString error;  // what is wrong with the arguments
    bool quiet = false;  // failures go to standard error only, without the failure report
};

// The program's arguments as the system gave them, in Unicode, the program's path first.
QStringList ProgramArguments(int argc, char **argv);

CommandLine ParseCommandLine(const QStringList &arguments);

QString CommandLineHelp();

// Carries out any request but the window: prints what it asks for or starts the
// configuration. Returns the exit code: 0 done, 1 the start failed, 2 the arguments are wrong.
int RunCommandLine(const CommandLine &command, const QString &executablePath, Platform &platform);
