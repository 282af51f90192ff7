#pragma once

#include "backup/IniComparison.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class Backups;
class Platform;
class TIniFile;

// One key the simulator's file holds with another value than the last start put there:
// left the configuration's value now, right the simulator's; placed what the start put in
// place. A conflict when the configuration too no longer holds the placed value (the user
// edited, removed or added the key since): the simulator's value would overwrite the user's.
struct TakeBackKey {
    ComparisonRow row;
    std::optional<QString> placed;
    bool conflict = false;
};

// The settings the simulator saved into its own file since the last start put a
// configuration there. Each key is compared three ways: the bytes the start put in place
// (kept in the backup folder), the configuration's file now and the simulator's file now.
struct SimulatorChanges {
    QString configuration;    // the configuration started last, as it is registered now
    QString aircraftFile;     // its file
    QString simulatorConfig;  // the file the start replaced
    // In the configuration's order: the keys the simulator changed or added while the
    // configuration still holds what was placed, and the conflicts. Keys the simulator
    // removed cannot be taken and are left out, and so are keys the configuration holds
    // with the simulator's value already.
    QList<TakeBackKey> keys;

    QList<ComparisonRow> Offered() const;    // the simulator's own changes
    QList<ComparisonRow> Conflicts() const;  // the keys both changed
};

// The keys of the three versions of one settings file that the take-back offers and those
// that conflict: placed, the bytes the start put in place; configuration and simulator, the
// two files now.
QList<TakeBackKey> CompareSinceStart(const QByteArray &placed, const QByteArray &configuration,
                                     const QByteArray &simulator);

// Whether the simulator's file is no longer what the last start put there, with those bytes
// kept and the configuration started still registered with its file: only then is there
// anything to take back. Reads the files; never throws.
bool SimulatorChangedSinceStart(const TIniFile &mgrIni, Platform &platform);

// Throws an Exception that says why when there is no last start to take changes from, its
// configuration is no longer registered with its file, or a file cannot be read.
SimulatorChanges FindSimulatorChanges(const TIniFile &mgrIni, Platform &platform);

// What a take-back did: the keys taken (left the configuration's value before, right the
// value taken) and the conflicts it left as they are.
struct TakenBack {
    QList<ComparisonRow> taken;
    QList<ComparisonRow> conflicts;
};

// The same for the configuration name, which must be the one started last.
SimulatorChanges FindSimulatorChangesOf(const TIniFile &mgrIni, Platform &platform, const QString &name);

// Takes the simulator's own changes into the configuration, in one write after a backup of
// its file; conflicts are left as they are.
TakenBack TakeOffered(const SimulatorChanges &changes, Backups &backups);

// The configuration started last, for the commands that rename or remove a configuration or
// give a file other bytes: the record of the last start follows a rename, and forgets the
// configuration when the configuration name, or any configuration whose file is
// aircraftFile, is removed or its file replaced (either may be empty).
void StartedConfigurationRenamed(const TIniFile &mgrIni, Platform &platform, const QString &oldName,
                                 const QString &newName);
void ForgetStartedConfiguration(const TIniFile &mgrIni, Platform &platform, const QString &name,
                                const QString &aircraftFile);

class SimulatorChangesTexts {
    Q_DECLARE_TR_FUNCTIONS(SimulatorChanges)
};
