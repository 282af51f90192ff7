#pragma once

#include <QString>

class Platform;
class SimulatorRunning;

// The simulator's configuration file and program, for the windows whose commands may
// replace that file. Without a platform nothing is guarded.
struct SimulatorGuard {
    QString config;
    QString executable;
    Platform *platform = nullptr;
};

// Asks whether to replace the simulator's file all the same; true on "Да".
bool AskToReplaceWhileRunning(const SimulatorRunning &running);

// Whether a command may replace file: always unless it is the simulator's file and the
// simulator runs, and then when the user answers "Да".
bool MayReplace(const SimulatorGuard &guard, const QString &file);
