/*
 * Opens the program's folders through one shared check, OpenExisting(), which demands a full path
 * to an existing folder. The public functions find the folder and first refuse the cases for which
 * that check would give a less fitting message.
 */
#include "launch/OpenFolders.h"

#include "aircraft/Register.h"
#include "backup/Backups.h"
#include "platform/Exception.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Gives the free functions here a tr() whose translation context is "OpenFolders"; renaming the
// context would lose the translations stored under it.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(OpenFolders)
};

// A relative path would name a folder in whatever folder is current.
void OpenExisting(Platform &platform, const QString &folder, const QString &what)
{
    if (QFileInfo(folder).isRelative())
        throw Exception(Texts::tr("Нельзя открыть %1: путь \"%2\" неполный, нужен полный путь").arg(what, folder));
    if (!QFileInfo(folder).isDir())
        throw Exception(Texts::tr("Нельзя открыть %1: папки \"%2\" нет").arg(what, folder));
    platform.OpenFolder(folder);
}

}  // namespace

void OpenAircraftFolder(const TIniFile &mgrIni, Platform &platform)
{
    const QString what = Texts::tr("папку конфигов ЛА");
    const QString folder = StoredAircraftDirectory(mgrIni);
    // An empty path also counts as relative, so without this test the user would be told of an
    // incomplete path "".
    if (folder.isEmpty())
        throw Exception(Texts::tr("Нельзя открыть %1: она не указана и не сохранена").arg(what));
    OpenExisting(platform, folder, what);
}

void OpenBackupFolder(const TIniFile &mgrIni, Platform &platform)
{
    const QString folder = BackupFolderPath(mgrIni);
    // Tested ahead of OpenExisting() to explain that no copy has been made yet.
    if (!QFileInfo(folder).isDir())
        throw Exception(Texts::tr("Папки резервных копий \"%1\" ещё нет: ни одной копии ещё не сделано").arg(folder));
    OpenExisting(platform, folder, Texts::tr("папку резервных копий"));
}

void OpenSimulatorConfigFolder(Platform &platform, const QString &simulatorConfig)
{
    const QString what = Texts::tr("папку cfg MFS");
    if (simulatorConfig.isEmpty())
        throw Exception(Texts::tr("Нельзя открыть %1: не указан путь к cfg MFS").arg(what));
    // Tested on the file's path so that the message quotes it whole, not just its directory part.
    if (QFileInfo(simulatorConfig).isRelative())
        throw Exception(Texts::tr("Нельзя открыть %1: путь к cfg MFS \"%2\" неполный, нужен полный путь")
                            .arg(what, simulatorConfig));
    OpenExisting(platform, NativePaths::DirectoryPart(simulatorConfig), what);
}
