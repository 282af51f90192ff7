#pragma once

#include "aircraft/Selection.h"

#include <QString>

class Platform;
class TIniFile;

// What "Старт MFS" reads from the window.
struct StartRequest {
    QString name;             // the configuration name in the box
    QString aircraftFile;     // the file the shown values were read from and go to
    QString simulatorConfig;  // the simulator's configuration file it replaces
    QString simulatorExe;
    MainValues values;           // the two shown values
    bool evenIfRunning = false;  // the user said to replace the file while the simulator runs
};

// Stores the selection and the two values, keeps a copy of the simulator's configuration,
// puts the stored aircraft configuration of the name in its place and starts the simulator.
// Whatever can be checked beforehand is checked before anything is written; any later
// failure stops it there. While the simulator runs it throws SimulatorRunning, unless
// request.evenIfRunning.
void StartSimulator(TIniFile &mgrIni, Platform &platform, const StartRequest &request);

// The same start for a registered configuration with what is stored: the paths of
// MgrConfig.ini and the values its file holds (as the window would show them).
void StartStoredConfiguration(TIniFile &mgrIni, Platform &platform, const QString &name, bool evenIfRunning = false);

// "Старт Active Sky": starts the weather program; it stores nothing.
void StartWeatherProgram(Platform &platform, const QString &executable);
