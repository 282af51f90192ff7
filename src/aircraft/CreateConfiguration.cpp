#include "aircraft/CreateConfiguration.h"

#include "aircraft/ConfigurationNames.h"
#include "backup/Backups.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"
#include "settings/MgrSettings.h"

#include <QCoreApplication>

using namespace MgrSettings;

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CreateConfiguration)
};

void RequireStorable(const QString &name, const QString &fileName)
{
    QString problem = ConfigurationNameProblem(name);
    if (problem.isEmpty())
        problem = AircraftFileNameProblem(fileName);
    if (!problem.isEmpty())
        throw Exception(Texts::tr("Нельзя создать конфигурацию \"%1\" с файлом \"%2\": %3").arg(name, fileName, problem));
}

} // namespace

void CreateConfiguration(TIniFile &mgrIni, Platform &platform, const CreationRequest &request)
{
    RequireStorable(request.name, request.fileName);

    const QString directory = mgrIni.ReadString(kPathsSection, kAircraftDirectoryKey, QString());
    const QString destination = NativePaths::Join(directory, request.fileName);
    Backups(mgrIni, platform).KeepBeforeCreating(destination, request.name);
    platform.CopyFileAtomically(request.simulatorConfig, destination);
    mgrIni.WriteString(kConfigurationsSection, request.name, request.fileName);

    TIniFile created(StoredAircraftPath(mgrIni, request.name));
    WriteMainValues(created, request.values);
}
