#include "aircraft/ManageConfigurations.h"

#include "aircraft/ConfigurationNames.h"
#include "aircraft/Register.h"
#include "aircraft/SimulatorChanges.h"
#include "aircraft/UndoSteps.h"
#include "backup/Backups.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ManageConfigurations)
};

// A new name must fit a line and must not be another registered configuration's.
void RequireNewName(const TIniFile &mgrIni, const ConfigurationList &list, const QString &newName,
                    const QString &registered, const QString &what)
{
    if (const QString problem = ConfigurationNameProblem(newName, mgrIni); !problem.isEmpty())
        Refuse(what, problem);
    const int position = list.PositionOf(newName);
    if (position >= 0 && !SameConfigurationName(newName, registered))
        Refuse(what, Texts::tr("конфигурация \"%1\" уже есть").arg(newName));
}

// A new file name must name a file (no folders) and not be taken.
void RequireFreeFile(const QString &fileName, const QString &path, const QString &what)
{
    if (const QString problem = FolderInFileNameProblem(fileName); !problem.isEmpty())
        Refuse(what, problem);
    if (QFileInfo::exists(path))
        Refuse(what, Texts::tr("файл \"%1\" уже есть").arg(path));
}

// As RequireFreeFile, and the name must fit a line of MgrConfig.ini.
void RequireNewFile(const TIniFile &mgrIni, const QString &fileName, const QString &path, const QString &what)
{
    if (const QString problem = AircraftFileNameProblem(fileName, mgrIni); !problem.isEmpty())
        Refuse(what, problem);
    RequireFreeFile(fileName, path, what);
}

}  // namespace

void RenameConfiguration(TIniFile &mgrIni, Platform &platform, const RenameRequest &request)
{
    const QString what = Texts::tr("Нельзя переименовать конфигурацию \"%1\"").arg(request.name);
    const ConfigurationList list(mgrIni);
    const QString registered = list.RequireRegistered(request.name, what);
    RequireNewName(mgrIni, list, request.newName, registered, what);
    if (request.newFileName) {
        if (const QString problem = AircraftFileNameProblem(*request.newFileName, mgrIni); !problem.isEmpty())
            Refuse(what, problem);
    }
    const QString oldPath = list.AircraftPath(registered);
    const QString newPath = NativePaths::Join(list.Directory(), request.newFileName.value_or(QString()));
    if (!request.newFileName || newPath == oldPath) {
        RenameRegistered(mgrIni, registered, request.newName);
        StartedConfigurationRenamed(mgrIni, platform, registered, request.newName);
        return;
    }

    if (!QFileInfo(oldPath).isFile())
        Refuse(what, Texts::tr("файла \"%1\" нет").arg(oldPath));
    if (const QStringList sharing = list.OthersUsingFile(registered, oldPath); !sharing.isEmpty()) {
        Refuse(what, Texts::tr("файл \"%1\" используют и другие конфигурации: %2")
                         .arg(oldPath, u'"' + sharing.join(QStringLiteral("\", \"")) + u'"'));
    }
    // Another spelling of the same file (letter case on Windows) is a rename of that file.
    if (!SameFilePath(oldPath, newPath))
        RequireFreeFile(*request.newFileName, newPath, what);  // its fit was checked above

    UndoSteps undo(platform);
    undo.Run([&] {
        platform.RenameFile(oldPath, newPath);
        undo.RenameBackWhenUndone(newPath, oldPath);
        undo.RewriteWhenUndone(mgrIni.FileName());
        RenameRegistered(mgrIni, registered, request.newName);
        RegisterConfiguration(mgrIni, request.newName, *request.newFileName);
        // Last: the list of copies is written whole or not at all, so a failure here leaves
        // nothing to put back in it.
        StoredBackups(mgrIni, platform).FileRenamed(oldPath, newPath);
    });
    // After the rename stands: a record that still names the old name is only refused.
    StartedConfigurationRenamed(mgrIni, platform, registered, request.newName);
}

void DuplicateConfiguration(TIniFile &mgrIni, Platform &platform, const DuplicateRequest &request)
{
    const QString what = Texts::tr("Нельзя дублировать конфигурацию \"%1\"").arg(request.name);
    const ConfigurationList list(mgrIni);
    const QString registered = list.RequireRegistered(request.name, what);
    RequireNewName(mgrIni, list, request.newName, QString(), what);
    const QString source = list.AircraftPath(registered);
    const QString destination = NativePaths::Join(list.Directory(), request.newFileName);
    if (!QFileInfo(source).isFile())
        Refuse(what, Texts::tr("файла \"%1\" нет").arg(source));
    RequireNewFile(mgrIni, request.newFileName, destination, what);

    // A file made where the last start's configuration had its file is not what was started.
    ForgetStartedConfiguration(mgrIni, platform, QString(), destination);
    UndoSteps undo(platform);
    undo.Run([&] {
        platform.CopyFileAtomically(source, destination);
        undo.RemoveWhenUndone(destination);
        RegisterConfiguration(mgrIni, request.newName, request.newFileName);
    });
}

DeletionPlan PlanDeletion(const TIniFile &mgrIni, const QString &name, const QString &refusal)
{
    return PlanDeletion(ConfigurationList(mgrIni), name, refusal);
}

DeletionPlan PlanDeletion(const ConfigurationList &list, const QString &name, const QString &refusal)
{
    DeletionPlan plan;
    plan.name = list.RequireRegistered(name, refusal);
    plan.file = list.AircraftPath(plan.name);
    plan.fileName = list.FileName(plan.name);
    if (plan.fileName.isEmpty() || !QFileInfo(plan.file).isFile())
        return plan;
    plan.sharing = list.OthersUsingFile(plan.name, plan.file);
    plan.fate = plan.sharing.isEmpty() ? DeletionPlan::FileFate::Kept : DeletionPlan::FileFate::Stays;
    return plan;
}

void DeleteConfiguration(TIniFile &mgrIni, Platform &platform, const QString &name)
{
    const QString what = Texts::tr("Нельзя удалить конфигурацию \"%1\"").arg(name);
    const ConfigurationList list(mgrIni);
    const DeletionPlan plan = PlanDeletion(list, name, what);
    const QString &registered = plan.name;
    const QString &file = plan.file;
    const int position = list.PositionOf(registered);
    const int selected = StoredPosition(mgrIni);
    const bool removeFile = plan.fate == DeletionPlan::FileFate::Kept;

    // Before the name goes: a name registered again later is not the configuration started.
    ForgetStartedConfiguration(mgrIni, platform, registered, QString());
    if (removeFile)
        StoredBackups(mgrIni, platform)
            .KeepBeforeRemoving(file, Texts::tr("перед удалением конфигурации \"%1\"").arg(registered));
    // The line goes back where it stood, so "Номер ini" names what it named.
    UndoSteps undo(platform);
    undo.Run([&] {
        undo.RewriteWhenUndone(mgrIni.FileName());
        Unregister(mgrIni, registered);
        if (selected == position)
            StorePosition(mgrIni, -1);
        else if (selected > position)
            StorePosition(mgrIni, selected - 1);
        if (removeFile)
            platform.RemoveFile(file);
    });
}
