#pragma once

#include "backup/IniComparison.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class Platform;
class TIniFile;

// The settings the simulator saved into its own file since the last start put a
// configuration there: the keys whose values differ between the bytes the start put in place
// (kept in the backup folder) and the file as it is now. Keys that differ only because the
// configuration was edited since are not among them.
struct SimulatorChanges {
    QString configuration;    // the configuration started last, as it is registered now
    QString aircraftFile;     // its file
    QString simulatorConfig;  // the file the start replaced
    // The keys the simulator changed or added: left the value the start put there, right
    // the value now. A key it removed cannot be taken and is left out.
    QList<ComparisonRow> changed;
};

// Whether the simulator's file is no longer what the last start put there, with those bytes
// kept: only then is there anything to take back. Reads the file; never throws.
bool SimulatorChangedSinceStart(const TIniFile &mgrIni, Platform &platform);

// Throws an Exception that says why when there is no last start to take changes from, its
// configuration is no longer registered, or a file cannot be read.
SimulatorChanges FindSimulatorChanges(const TIniFile &mgrIni, Platform &platform);

// The rows of comparison whose keys are among keys (names in any letter case).
QList<ComparisonRow> RowsOfKeys(const QList<ComparisonRow> &comparison, const QList<ComparisonRow> &keys);

// Takes the simulator's changes into the configuration name, which must be the one started
// last, in one write after a backup of its file. Returns the rows taken (left the
// configuration's value before, right the value taken); none when the configuration holds
// them all already.
QList<ComparisonRow> TakeBackSimulatorChanges(const TIniFile &mgrIni, Platform &platform, const QString &name);

class SimulatorChangesTexts {
    Q_DECLARE_TR_FUNCTIONS(SimulatorChanges)
};
