#pragma once

#include <QString>
#include <utility>

class TIniFile;

// The four paths of the settings part, as the fields hold them.
struct StoredPaths {
    QString simulatorConfig;
    QString aircraftDirectory;
    QString simulatorExe;
    QString weatherExe;
};

// Saves the four paths in that order; a failed write stops there and keeps the writes
// before it.
void SavePaths(TIniFile &mgrIni, const StoredPaths &paths);

StoredPaths ReadStoredPaths(const TIniFile &mgrIni);

// The paths of the settings part other than the aircraft directory (the register's, read by
// aircraft/Register), by the section and key that hold each.
enum class StoredPath { SimulatorConfig, SimulatorExe, WeatherExe };
std::pair<QString, QString> StoredPathKey(StoredPath path);
// Empty when none is stored.
QString ReadStoredPath(const TIniFile &mgrIni, StoredPath path);
