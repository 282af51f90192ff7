/*
 * Ties each path of the settings part to one key in a shared section of the ini file, for writing
 * all of them, reading all of them, or reading one picked by enum. SavePaths and ReadStoredPaths
 * must use the same key for a field, or a saved path would not read back.
 */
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

std::pair<QString, QString> StoredPathKey(StoredPath path)
{
    switch (path) {
    case StoredPath::SimulatorConfig:
        return {kPathsSection, kSimulatorConfigKey};
    case StoredPath::SimulatorExe:
        return {kPathsSection, kSimulatorExeKey};
    case StoredPath::WeatherExe:
        // Leaves the switch for the return below, which gives the weather key, so the function
        // returns a value on every path.
        break;
    }
    return {kPathsSection, kWeatherExeKey};
}

QString ReadStoredPath(const TIniFile &mgrIni, StoredPath path)
{
    const auto [section, key] = StoredPathKey(path);
    return mgrIni.ReadString(section, key, QString());
}
