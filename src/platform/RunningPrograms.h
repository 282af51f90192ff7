#pragma once

#include <QString>

// The processes that run now, as the Qt platform tells them (Platform::ProgramRuns).

// Whether a process runs program (a full path) now. On Linux one pass over /proc, each
// process's program asked for its identity (a process of another user does not say); a
// script's interpreters are asked for their arguments too. On Windows the Toolhelp snapshot;
// only a process of a name that program's file has is asked for its path, or every process
// when the file has several names (hard links).
bool ProgramRunsNow(const QString &program);

// Notes that a launch of program started the process pid, so that ProgramRunsNow knows that
// process by its number and its start time while it runs, whatever program it has become
// since (a script that replaced itself by the program it starts). The notes are one small
// file in the folder KeepLaunchNotesIn names, and each launch leaves out those of processes
// that ended; without that folder nothing is noted. Linux only: a launch on Windows does not
// give its process.
void NoteLaunch(const QString &program, qint64 pid);

// The program's own folder for the notes of its launches (the folder of MgrConfig.ini):
// nothing is written outside the folders the program was given.
void KeepLaunchNotesIn(const QString &folder);
inline const QString kLaunchNotesName = QStringLiteral("Запущенные программы.txt");
