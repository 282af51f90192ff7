#include "settings/SavePaths.h"

#include "settings/IniFile.h"
#include "settings/MgrSettings.h"

using namespace MgrSettings;

void SavePaths(TIniFile &mgrIni, const StoredPaths &paths)
{
    mgrIni.WriteString(kPathsSection, kSimulatorConfigKey, paths.simulatorConfig);
    mgrIni.WriteString(kPathsSection, kAircraftDirectoryKey, paths.aircraftDirectory);
    mgrIni.WriteString(kPathsSection, kSimulatorExeKey, paths.simulatorExe);
    mgrIni.WriteString(kPathsSection, kWeatherExeKey, paths.weatherExe);
}

StoredPaths ReadStoredPaths(const TIniFile &mgrIni)
{
    StoredPaths paths;
    paths.simulatorConfig = mgrIni.ReadString(kPathsSection, kSimulatorConfigKey, QString());
    paths.aircraftDirectory = mgrIni.ReadString(kPathsSection, kAircraftDirectoryKey, QString());
    paths.simulatorExe = mgrIni.ReadString(kPathsSection, kSimulatorExeKey, QString());
    paths.weatherExe = mgrIni.ReadString(kPathsSection, kWeatherExeKey, QString());
    return paths;
}
