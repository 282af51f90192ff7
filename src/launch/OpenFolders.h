#pragma once

#include <QString>

class Platform;
class TIniFile;

// Opening the program's folders in the system's file manager. Each refuses with an Exception
// that says which folder and why when there is none to open.

// The stored aircraft configurations directory (an unsaved path in the window does not count,
// as for the files in it).
void OpenAircraftFolder(const TIniFile &mgrIni, Platform &platform);

// The folder of backup copies beside MgrConfig.ini; made only when a copy is first kept.
void OpenBackupFolder(const TIniFile &mgrIni, Platform &platform);

// The folder of the simulator's configuration file, as its path is shown (simulatorConfig).
void OpenSimulatorConfigFolder(Platform &platform, const QString &simulatorConfig);
