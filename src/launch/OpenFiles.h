#pragma once

#include <QString>

class Platform;
class TIniFile;

// Opens the simulator's configuration file for editing in directory (an empty one too,
// never none).
void OpenSimulatorConfig(Platform &platform, const QString &simulatorConfig, const QString &directory);

// Opens an aircraft configuration file for editing: the stored directory and fileName.
void OpenAircraftFile(const TIniFile &mgrIni, Platform &platform, const QString &fileName);
