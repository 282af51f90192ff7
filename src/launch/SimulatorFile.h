#pragma once

#include "aircraft/ConfigurationValues.h"
#include "aircraft/SimulatorChanges.h"
#include "launch/RunningSimulator.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>

class Backups;
class Platform;
class RestoreTargets;
struct BackupRecord;

// The simulator's configuration file, as every command that may write it goes through it:
// a start, a restore, a take of values, an export, the dialog's values. The simulator keeps
// its settings in memory and writes the file when it exits, so while it runs a command asks
// first; what the command replaces is kept among the backups; and the record of the last
// start learns that the file holds what the command put there.
class SimulatorFile {
    Q_DECLARE_TR_FUNCTIONS(SimulatorFile)

public:
    // The commands that may write the file, each said in its own words while the simulator runs.
    enum class Command { Start, Restore, Take, Export, Values };

    // Whether a command goes on although the simulator runs: the window asks, the command
    // line goes on with --force and otherwise throws. False: nothing is written.
    using GoOnWhileRunning = std::function<bool(const SimulatorRunning &running, Command command)>;

    // config and executable as the command knows them: as the window shows them, or as
    // MgrConfig.ini stores them.
    SimulatorFile(const TIniFile &mgrIni, Platform &platform, QString config, QString executable,
                  GoOnWhileRunning goOn);

    const QString &Config() const { return config_; }
    // Whether file is the simulator's configuration file.
    bool Is(const QString &file) const;

    // Before command writes the simulator's file: true when the simulator does not run or
    // the command goes on all the same.
    bool MayWrite(Command command) const;

    // Runs write, which writes file for command. When file is the simulator's: asks first
    // while the simulator runs (false, and nothing written, when the command does not go
    // on), and keeps a copy of the file for reason. After any write, the record of the last
    // start learns what its file holds now.
    bool Write(const QString &file, Command command, const QString &reason, const std::function<void()> &write);

    // "Восстановить": puts the copy back in place of the file it copies, when that file is
    // among targets; beforeWrite runs once nothing stops the write. False when the command
    // did not go on; throws when the file is unknown.
    bool Restore(const RestoreTargets &targets, Backups &backups, const BackupRecord &record,
                 const std::function<void()> &beforeWrite = {});

    // Takes the simulator's own changes since the last start into the configuration name,
    // which must be the one started last; nothing when the command did not go on.
    std::optional<TakenBack> TakeBack(const QString &name);

    // The registered configurations, in list order.
    QStringList ConfigurationNames() const;
    // What setting values in the configurations names would change (see ValuesPlan).
    ValuesPlan PlanValues(const QStringList &names, const QList<TIniFile::Change> &values,
                          const ValuesProgress &progress = {}) const;
    // Writes the plan (see WriteValues), after the question while the simulator runs when one
    // of its files to change is the simulator's; nothing when the command did not go on.
    std::optional<ValuesReport> WriteValues(const ValuesPlan &plan, const ValuesProgress &progress = {});

private:
    TIniFile mgrIni_;
    Platform *platform_;
    QString config_, executable_;
    GoOnWhileRunning goOn_;
};
