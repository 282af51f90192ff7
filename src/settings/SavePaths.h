#pragma once

#include <QString>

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
