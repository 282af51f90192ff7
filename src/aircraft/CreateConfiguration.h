#pragma once

#include "aircraft/Selection.h"

#include <QString>
#include <memory>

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
// configuration to the file, registers the name with that file name, binds cfgIni (the
// window's current aircraft file) to the file the name now stores and writes the two values
// through it. A failed backup or copy stops it before anything is written: no name is ever
// registered for a file that was not made, and a configuration is always a whole simulator
// configuration. A later failure undoes what was done (the file it made is removed, the file
// it replaced is put back from its copy, the register is as it was) and binds cfgIni to the
// file the name then stores, so that the values shown never go to another file.
void CreateConfiguration(TIniFile &mgrIni, Platform &platform, const CreationRequest &request,
                         std::unique_ptr<TIniFile> &cfgIni);
