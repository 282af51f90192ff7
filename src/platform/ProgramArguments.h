#pragma once

#include <QStringList>

// The program's arguments as the system gave them, in Unicode, the program's path first. On
// Windows they are read from the wide command line: argv holds them in the ANSI code page,
// which cannot hold every name.
QStringList ProgramArguments(int argc, char **argv);
