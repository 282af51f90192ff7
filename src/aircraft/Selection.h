#pragma once

#include <QString>
#include <optional>

class TIniFile;

// The list position of the configuration that the name selects: the first registered name
// that the profile layer takes for the same key (letter case and outer blanks do not
// count), or -1 when no registered name matches.
int RegisteredPosition(const TIniFile &mgrIni, const QString &name);

// The name as it is registered, or nothing when the name selects no configuration.
std::optional<QString> RegisteredName(const TIniFile &mgrIni, const QString &name);

// The aircraft configuration file of a name, always from MgrConfig.ini (an unsaved path in
// the window does not count): the stored directory joined with the registered file name.
QString StoredAircraftPath(const TIniFile &mgrIni, const QString &name);

// The two values of the main window.
struct MainValues {
    int vertexLevel = 0;
    int panRate = 0;
};
MainValues ReadMainValues(const TIniFile &aircraftFile);
// Both in one write: the file holds both new values or neither.
void WriteMainValues(TIniFile &aircraftFile, MainValues values);

// What the window shows for a configuration name.
struct Selection {
    QString fileName;      // as registered; empty for a name that is not
    QString aircraftPath;  // the file the shown values come from and go to
    MainValues values;
};
Selection SelectConfiguration(const TIniFile &mgrIni, const QString &name);
