#pragma once

#include "launch/SimulatorFile.h"

// Asks whether a command writes the simulator's file although the simulator runs, in the
// command's own words; true on "Да".
bool AskWhileSimulatorRuns(const SimulatorRunning &running, SimulatorFile::Command command);
