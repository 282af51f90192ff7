#pragma once

#include <QString>

class TIniFile;

// The two values of the main window.
struct MainValues {
    int vertexLevel = 0;
    int panRate = 0;
};
MainValues ReadMainValues(const TIniFile &aircraftFile);
// As the file holds them, not brought into the fields' ranges: what tells whether a command
// changed them.
MainValues ReadStoredMainValues(const TIniFile &aircraftFile);
// Both in one write: the file holds both new values or neither. Returns the file's bytes
// with the values in, for a caller that goes on with the file without reading it again.
QByteArray WriteMainValues(TIniFile &aircraftFile, MainValues values);

// What the window shows for a configuration name.
struct Selection {
    QString fileName;      // as registered; empty for a name that is not
    QString aircraftPath;  // the file the shown values come from and go to
    MainValues values;
};
Selection SelectConfiguration(const TIniFile &mgrIni, const QString &name);
