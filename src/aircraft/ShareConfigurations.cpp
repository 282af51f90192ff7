/*
 * Copies a configuration's file out to a chosen place and takes an outside settings file in as a
 * configuration. Both directions make their checks before changing anything, and keep a replaced
 * file among the backups before copying. An import goes on to register the name, with the copy and
 * the registration run as undoable steps, so a failure in the second also reverses the first.
 */
#include "aircraft/ShareConfigurations.h"

#include "aircraft/ConfigurationNames.h"
#include "aircraft/Register.h"
#include "aircraft/SimulatorChanges.h"
#include "aircraft/UndoSteps.h"
#include "backup/Backups.h"
#include "platform/FileBytes.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ShareConfigurations)
};

}  // namespace

void ExportConfiguration(const TIniFile &mgrIni, Platform &platform, const QString &name, const QString &destination)
{
    const QString what = Texts::tr("Нельзя экспортировать конфигурацию \"%1\"").arg(name);
    const ConfigurationList list(mgrIni);
    const QString registered = list.RequireRegistered(name, what);
    const QString source = list.AircraftPath(registered);
    if (list.FileName(registered).isEmpty() || !QFileInfo(source).isFile())
        Refuse(what, Texts::tr("файла \"%1\" нет").arg(source));
    if (destination.isEmpty())
        Refuse(what, Texts::tr("не указан файл, в который сохранить копию"));
    // This has to come before the backup and the copy, which would otherwise work on the source
    // itself.
    if (SameFilePath(source, destination))
        return;  // the file is its own copy already
    StoredBackups(mgrIni, platform).Keep(destination, Texts::tr("перед экспортом конфигурации \"%1\"").arg(registered));
    platform.CopyFileAtomically(source, destination);
}

QString SettingsFileProblem(const QByteArray &bytes)
{
    // The first check that fails gives the message, so a file with several problems reports one of
    // them.
    const IniText text(bytes);
    if (bytes.isEmpty())
        return Texts::tr("файл пустой");
    if (!text.HasWholeUnits())
        return Texts::tr("файл не является целым текстом UTF-16 (в нём нечётное число байт)");
    if (text.HasControlCharacters())
        return Texts::tr("это не текстовый файл настроек");
    if (!text.HasSection())
        return Texts::tr("в файле нет ни одной секции [...]");
    return {};
}

void ImportConfiguration(TIniFile &mgrIni, Platform &platform, const ImportRequest &request)
{
    const QString what =
        Texts::tr("Нельзя импортировать \"%1\" как конфигурацию \"%2\"").arg(request.source, request.name);
    if (QString problem = ConfigurationNameProblem(request.name, mgrIni); !problem.isEmpty())
        Refuse(what, problem);
    if (QString problem = AircraftFileNameProblem(request.fileName, mgrIni); !problem.isEmpty())
        Refuse(what, problem);
    if (QString problem = FolderInFileNameProblem(request.fileName); !problem.isEmpty())
        Refuse(what, problem);
    const ConfigurationList list(mgrIni);
    if (list.Directory().isEmpty())
        Refuse(what, Texts::tr("не указана папка конфигов ЛА (\"Путь к cfg ЛА\")"));
    if (QFileInfo(request.source).isDir())
        Refuse(what, Texts::tr("\"%1\" — это папка").arg(request.source));
    QString reason;
    // The source is read once: the bytes checked below are the same ones handed to the copy, even
    // if the file changes in between.
    const std::optional<QByteArray> bytes = ReadFileBytes(request.source, reason);
    // Refuse must not return here, since the next check dereferences bytes.
    if (!bytes)
        Refuse(what, reason);
    if (const QString problem = SettingsFileProblem(*bytes); !problem.isEmpty())
        Refuse(what, problem);

    const QString destination = NativePaths::Join(list.Directory(), request.fileName);
    // A name typed in another letter case keeps the spelling it is registered with.
    const QString registered = list.Spelling(request.name);
    // The file gets other bytes and the name another file: a last start of either is over.
    ForgetStartedConfiguration(mgrIni, platform, registered, destination);
    // The result also steers the undo: an empty one means there is no earlier file to bring back,
    // so undoing removes destination instead of restoring it.
    const QString kept = StoredBackups(mgrIni, platform).KeepBeforeCreating(destination, registered);
    UndoSteps undo(platform);
    undo.Run([&] {
        platform.CopyReadFileAtomically(request.source, *bytes, destination);
        // The undo step for destination is added only after the copy has succeeded; a copy that
        // throws leaves nothing here to reverse.
        if (kept.isEmpty())
            undo.RemoveWhenUndone(destination);
        else
            undo.RestoreWhenUndone(destination, kept);
        // Added before the registration, so that a failure partway through it still finds the step
        // that puts the ini file back.
        undo.RewriteWhenUndone(mgrIni.FileName());
        RegisterConfiguration(mgrIni, request.name, request.fileName);
    });
}

QStringList NamesUsingImportedFile(const TIniFile &mgrIni, const QString &fileName)
{
    const ConfigurationList list(mgrIni);
    if (list.Directory().isEmpty() || fileName.isEmpty())
        return {};
    // The empty name leaves nobody out: a name that already has this file is listed too.
    return list.OthersUsingFile(QString(), NativePaths::Join(list.Directory(), fileName));
}
