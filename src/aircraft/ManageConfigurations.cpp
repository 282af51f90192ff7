#include "aircraft/ManageConfigurations.h"

#include "aircraft/ConfigurationNames.h"
#include "aircraft/Selection.h"
#include "aircraft/UndoSteps.h"
#include "backup/Backups.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "settings/MgrSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace MgrSettings;

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ManageConfigurations)
};

[[noreturn]] void Refuse(const QString &what, const QString &reason)
{
    throw Exception(QStringLiteral("%1: %2").arg(what, reason));
}

QString AircraftDirectory(const TIniFile &mgrIni)
{
    return mgrIni.ReadString(kPathsSection, kAircraftDirectoryKey, QString());
}

// A new name must fit a line and must not be another registered configuration's.
void RequireNewName(const TIniFile &mgrIni, const QString &newName, const QString &registered, const QString &what)
{
    if (const QString problem = ConfigurationNameProblem(newName, mgrIni); !problem.isEmpty())
        Refuse(what, problem);
    const int position = RegisteredPosition(mgrIni, newName);
    if (position >= 0 && !IniNamesMatch(newName, registered))
        Refuse(what, Texts::tr("конфигурация \"%1\" уже есть").arg(newName));
}

// A new file name must fit a line, name a file (no folders) and not be taken.
void RequireNewFile(const TIniFile &mgrIni, const QString &fileName, const QString &path, const QString &what)
{
    if (const QString problem = AircraftFileNameProblem(fileName, mgrIni); !problem.isEmpty())
        Refuse(what, problem);
    // Either separator, on every system: the register may be used on the other one.
    if (fileName.contains(u'/') || fileName.contains(u'\\') || NativePaths::FileNamePart(fileName) != fileName)
        Refuse(what, Texts::tr("имя файла \"%1\" не должно содержать папок").arg(fileName));
    if (QFileInfo::exists(path))
        Refuse(what, Texts::tr("файл \"%1\" уже есть").arg(path));
}

// The other registered names whose file is file, in list order.
QStringList OthersUsingFile(const TIniFile &mgrIni, const QString &registered, const QString &file)
{
    QStringList others;
    for (const QString &name : RegisteredNames(mgrIni)) {
        if (!IniNamesMatch(name, registered) && SameFilePath(StoredAircraftPath(mgrIni, name), file))
            others.append(name);
    }
    return others;
}

} // namespace

void RenameConfiguration(TIniFile &mgrIni, Platform &platform, const RenameRequest &request)
{
    const QString what = Texts::tr("Нельзя переименовать конфигурацию \"%1\"").arg(request.name);
    const QString registered = RequireRegisteredName(mgrIni, request.name, what);
    RequireNewName(mgrIni, request.newName, registered, what);
    const QString oldPath = StoredAircraftPath(mgrIni, registered);
    const QString newPath = NativePaths::Join(AircraftDirectory(mgrIni), request.newFileName);
    if (request.newFileName.isEmpty() || newPath == oldPath) {
        mgrIni.RenameKey(kConfigurationsSection, registered, request.newName);
        return;
    }

    if (!QFileInfo(oldPath).isFile())
        Refuse(what, Texts::tr("файла \"%1\" нет").arg(oldPath));
    if (const QStringList sharing = OthersUsingFile(mgrIni, registered, oldPath); !sharing.isEmpty()) {
        Refuse(what, Texts::tr("файл \"%1\" используют и другие конфигурации: %2")
                         .arg(oldPath, u'"' + sharing.join(QStringLiteral("\", \"")) + u'"'));
    }
    // Another spelling of the same file (letter case on Windows) is a rename of that file.
    if (!SameFilePath(oldPath, newPath))
        RequireNewFile(mgrIni, request.newFileName, newPath, what);
    else if (const QString problem = AircraftFileNameProblem(request.newFileName, mgrIni); !problem.isEmpty())
        Refuse(what, problem);

    UndoSteps undo(platform);
    undo.Run([&] {
        platform.RenameFile(oldPath, newPath);
        undo.RenameBackWhenUndone(newPath, oldPath);
        undo.RewriteWhenUndone(mgrIni.FileName());
        mgrIni.RenameKey(kConfigurationsSection, registered, request.newName);
        mgrIni.WriteString(kConfigurationsSection, request.newName, request.newFileName);
        // Last: the list of copies is written whole or not at all, so a failure here leaves
        // nothing to put back in it.
        Backups(mgrIni, platform).FileRenamed(oldPath, newPath);
    });
}

void DuplicateConfiguration(TIniFile &mgrIni, Platform &platform, const DuplicateRequest &request)
{
    const QString what = Texts::tr("Нельзя дублировать конфигурацию \"%1\"").arg(request.name);
    const QString registered = RequireRegisteredName(mgrIni, request.name, what);
    RequireNewName(mgrIni, request.newName, QString(), what);
    const QString source = StoredAircraftPath(mgrIni, registered);
    const QString destination = NativePaths::Join(AircraftDirectory(mgrIni), request.newFileName);
    if (!QFileInfo(source).isFile())
        Refuse(what, Texts::tr("файла \"%1\" нет").arg(source));
    RequireNewFile(mgrIni, request.newFileName, destination, what);

    UndoSteps undo(platform);
    undo.Run([&] {
        platform.CopyFileAtomically(source, destination);
        undo.RemoveWhenUndone(destination);
        mgrIni.WriteString(kConfigurationsSection, request.newName, request.newFileName);
    });
}

void DeleteConfiguration(TIniFile &mgrIni, Platform &platform, const QString &name)
{
    const QString what = Texts::tr("Нельзя удалить конфигурацию \"%1\"").arg(name);
    const QString registered = RequireRegisteredName(mgrIni, name, what);
    const QStringList names = RegisteredNames(mgrIni);
    const int position = PositionOf(names, registered);
    const QString file = StoredAircraftPath(mgrIni, registered);
    const int selected = mgrIni.ReadInteger(kManagerSection, kSelectedIndexKey, 0);
    const bool removeFile = OthersUsingFile(mgrIni, registered, file).isEmpty() && QFileInfo(file).isFile();

    if (removeFile)
        Backups(mgrIni, platform).KeepBeforeRemoving(file, Texts::tr("перед удалением конфигурации \"%1\"").arg(registered));
    // The line goes back where it stood, so "Номер ini" names what it named.
    UndoSteps undo(platform);
    undo.Run([&] {
        undo.RewriteWhenUndone(mgrIni.FileName());
        mgrIni.DeleteKey(kConfigurationsSection, registered);
        if (selected == position)
            mgrIni.WriteInteger(kManagerSection, kSelectedIndexKey, -1);
        else if (selected > position)
            mgrIni.WriteInteger(kManagerSection, kSelectedIndexKey, selected - 1);
        if (removeFile)
            platform.RemoveFile(file);
    });
}
