#pragma once

#include <QString>

class TIniFile;

// What keeps a configuration name from being a key of MgrConfig.ini that reads back as
// typed; empty when it fits.
QString ConfigurationNameProblem(const QString &name);

// What keeps an aircraft file name from being stored as a value that reads back as typed;
// empty when it fits.
QString AircraftFileNameProblem(const QString &fileName);

// Why fileName would not name a file of the aircraft folder itself (a folder in it, "." or
// ".."); empty when it does. Either separator counts on every system: the register may be
// used on the other one.
QString FolderInFileNameProblem(const QString &fileName);

// The same, and a character that the encoding of MgrConfig.ini (mgrIni) cannot hold: each
// refusal names what the user typed, not the key or value it would become.
QString ConfigurationNameProblem(const QString &name, const TIniFile &mgrIni);
QString AircraftFileNameProblem(const QString &fileName, const TIniFile &mgrIni);

// Refuses a command on the configurations: throws "what: reason", what naming the command
// and its configuration, reason in the user's terms.
[[noreturn]] void Refuse(const QString &what, const QString &reason);
