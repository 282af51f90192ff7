/*
 * Guards writes that may hit the simulator's own configuration file. Write() is the common path
 * for restoring a copy and taking values back: it asks through MayWrite() when the simulator runs,
 * keeps a copy, calls the given write and then tells the backups. WriteValues() handles many files
 * at once, so it asks on its own and passes the recording step on as a callback. A refusal comes
 * back as false or an empty optional, not as an exception.
 */
#include "launch/SimulatorFile.h"

#include "aircraft/Register.h"
#include "aircraft/RestoreTargets.h"
#include "backup/Backups.h"
#include "platform/FileIdentity.h"

// The platform is held by pointer, so it must outlive this object.
SimulatorFile::SimulatorFile(const TIniFile &mgrIni, Platform &platform, QString config, QString executable,
                             GoOnWhileRunning goOn)
    : mgrIni_(mgrIni), platform_(&platform), config_(std::move(config)), executable_(std::move(executable)),
      goOn_(std::move(goOn))
{}

// By the file itself: a link to the simulator's file is that file.
bool SimulatorFile::Is(const QString &file) const { return SameFile(file, config_); }

// True at once when the simulator does not run. Otherwise the goOn callback decides, and without a
// callback the answer is no.
bool SimulatorFile::MayWrite(Command command) const
{
    if (!IsSimulatorRunning(*platform_, executable_))
        return true;
    QString lost;
    switch (command) {
    case Command::Start:
        lost = tr("поставленная сейчас конфигурация пропадёт");
        break;
    case Command::Restore:
        lost = tr("восстановленная копия пропадёт");
        break;
    case Command::Take:
        lost = tr("перенесённые значения пропадут");
        break;
    case Command::Export:
        lost = tr("экспортированная конфигурация пропадёт");
        break;
    case Command::Values:
        lost = tr("записанные значения пропадут");
        break;
    }
    // The exception object is not thrown here: it carries the message to the callback.
    const SimulatorRunning running(
        tr("MFS уже запущен (\"%1\"): когда он закроется, он запишет в cfg MFS свои настройки, и %2")
            .arg(executable_, lost));
    return goOn_ && goOn_(running, command);
}

// Returns false, with nothing kept or written, when the user declines. For a file other than the
// simulator's there is no question, and no copy is kept here, so reason goes unused. If write
// throws, the backups are not told of a written file.
bool SimulatorFile::Write(const QString &file, Command command, const QString &reason,
                          const std::function<void()> &write)
{
    Backups backups = StoredBackups(mgrIni_, *platform_);
    if (Is(file)) {
        if (!MayWrite(command))
            return false;
        backups.Keep(file, reason, Backups::Kind::SimulatorFile);
    }
    write();
    // The record knows the simulator's file by the path it was started with, not by a link.
    backups.FileWritten(Is(file) ? config_ : file);
    return true;
}

bool SimulatorFile::Restore(const RestoreTargets &targets, Backups &backups, const BackupRecord &record,
                            const std::function<void()> &beforeWrite)
{
    // Comes first, so a target that is not allowed is refused before any question or copy.
    targets.Require(record.original);
    return Write(record.original, Command::Restore, tr("перед восстановлением копии от %1").arg(record.made), [&] {
        // Runs only after the user has agreed and the current file has been kept, right before it
        // is replaced.
        if (beforeWrite)
            beforeWrite();
        backups.Restore(record);
    });
}

// An empty result means the user declined. When there is nothing to offer, the result is present
// but holds just the conflicts.
std::optional<TakenBack> SimulatorFile::TakeBack(const QString &name)
{
    const SimulatorChanges changes = FindSimulatorChangesOf(mgrIni_, *platform_, name);
    if (changes.Offered().isEmpty())
        return TakenBack{{}, changes.Conflicts()};  // nothing to write, nothing to ask
    Backups backups = StoredBackups(mgrIni_, *platform_);
    // Filled by the lambda during Write(), and left empty when Write() returns false.
    std::optional<TakenBack> taken;
    Write(changes.aircraftFile, Command::Take, tr("перед переносом значений из \"%1\"").arg(changes.simulatorConfig),
          [&] { taken = TakeOffered(changes, backups); });
    return taken;
}

QStringList SimulatorFile::ConfigurationNames() const { return ConfigurationList(mgrIni_).Names(); }

ValuesPlan SimulatorFile::PlanValues(const QStringList &names, const QList<TIniFile::Change> &values,
                                     const ValuesProgress &progress) const
{
    return ValuesPlan(ConfigurationList(mgrIni_), names, values, progress);
}

std::optional<ValuesReport> SimulatorFile::WriteValues(const ValuesPlan &plan, const ValuesProgress &progress)
{
    // Stays empty unless the plan would really change the simulator's file: one that already holds
    // all the values, or is refused, does not count.
    QString simulatorFile;
    for (const ConfigurationValues &file : plan.Files()) {
        if (!file.HoldsAll() && !file.Refused() && Is(file.file))
            simulatorFile = file.file;
    }
    // The question is skipped when the plan has any refused file.
    if (!simulatorFile.isEmpty() && !plan.AnyRefused() && !MayWrite(Command::Values))
        return std::nullopt;
    QStringList keys;
    // For x in [A] and y in [B] the reason names "[A]x, [B]y".
    for (const TIniFile::Change &value : plan.Values())
        keys.append(QStringLiteral("[%1]%2").arg(value.section, value.key));
    const QString reason = tr("перед записью %1 в конфигурации").arg(keys.join(QStringLiteral(", ")));
    Backups backups = StoredBackups(mgrIni_, *platform_);
    // Only the simulator's file is what the record of the last start says something of, by
    // the path it was started with.
    return ::WriteValues(plan, backups,
                         {.reason = reason,
                          .simulatorFile = simulatorFile,
                          .written =
                              [&](const QString &file) {
                                  // Compares with the path as the plan spells it, then reports
                                  // config_, which may be another path to the same file.
                                  if (file == simulatorFile)
                                      backups.FileWritten(config_);
                              },
                          .progress = progress});
}
