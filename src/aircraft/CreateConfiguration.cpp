#include "aircraft/CreateConfiguration.h"

#include "aircraft/ConfigurationNames.h"
#include "aircraft/Register.h"
#include "aircraft/SimulatorChanges.h"
#include "aircraft/UndoSteps.h"
#include "backup/Backups.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"

#include <QCoreApplication>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CreateConfiguration)
};

void RequireStorable(const TIniFile &mgrIni, const QString &name, const QString &fileName)
{
    QString problem = ConfigurationNameProblem(name, mgrIni);
    if (problem.isEmpty())
        problem = AircraftFileNameProblem(fileName, mgrIni);
    if (!problem.isEmpty())
        throw Exception(
            Texts::tr("Нельзя создать конфигурацию \"%1\" с файлом \"%2\": %3").arg(name, fileName, problem));
}

}  // namespace

void CreateConfiguration(TIniFile &mgrIni, Platform &platform, const CreationRequest &request,
                         std::unique_ptr<TIniFile> &cfgIni)
{
    RequireStorable(mgrIni, request.name, request.fileName);

    const ConfigurationList list(mgrIni);
    const QString destination = NativePaths::Join(list.Directory(), request.fileName);
    // A name typed in another letter case keeps the spelling it is registered with.
    const QString registered = list.Spelling(request.name);
    const auto bindToStored = [&] { cfgIni = std::make_unique<TIniFile>(StoredAircraftPath(mgrIni, request.name)); };

    // The file gets other bytes and the name another file: a last start of either is over.
    ForgetStartedConfiguration(mgrIni, platform, registered, destination);
    const QString kept = StoredBackups(mgrIni, platform).KeepBeforeCreating(destination, registered);
    UndoSteps undo(platform);
    undo.Run([&] {
        platform.CopyFileAtomically(request.simulatorConfig, destination);
        if (kept.isEmpty())
            undo.RemoveWhenUndone(destination);
        else
            undo.RestoreWhenUndone(destination, kept);
        // Added before the register's step, so that it runs after the register is put back.
        undo.WhenUndone(bindToStored);
        undo.RewriteWhenUndone(mgrIni.FileName());
        RegisterConfiguration(mgrIni, request.name, request.fileName);
        bindToStored();
        WriteMainValues(*cfgIni, request.values);
    });
}
