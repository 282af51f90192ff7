#pragma once

#include "aircraft/Selection.h"

#include <QString>

class Platform;
class TIniFile;

// What "Создать конфиг ЛА" reads from the window.
struct CreationRequest {
    QString name;             // the typed configuration name
    QString fileName;         // the aircraft file name in the configurations directory
    QString simulatorConfig;  // the simulator's configuration file to copy
    MainValues values;        // the two shown values
};

// Keeps a copy of the aircraft file it replaces, if there is one, copies the simulator's
// configuration to the file, registers the name with that file name and stores the two
// values in the copy. A failed backup or copy stops it before anything is written: no name
// is ever registered for a file that was not made, and a configuration is always a whole
// simulator configuration.
void CreateConfiguration(TIniFile &mgrIni, Platform &platform, const CreationRequest &request);
