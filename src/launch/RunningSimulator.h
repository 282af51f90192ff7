#pragma once

#include "platform/Exception.h"

#include <QString>

class Platform;

// The simulator keeps its settings in memory and writes its configuration file when it exits:
// a file put in place while it runs is overwritten at its exit, and a second start may begin
// a second simulator.
class SimulatorRunning : public Exception {
public:
    using Exception::Exception;
};

// Whether a process of the program at executable runs now: the same file by its identity,
// so through any link to it, never by the name alone (see Platform::ProgramRuns, which also
// tells a script that runs). A path that is empty or not a full one names no program.
bool IsSimulatorRunning(Platform &platform, const QString &executable);

// Before a command replaces the simulator's configuration file: throws SimulatorRunning when the simulator at
// executable runs, unless the user has said to go on already (evenIfRunning).
void RequireSimulatorStopped(Platform &platform, const QString &executable, bool evenIfRunning);
