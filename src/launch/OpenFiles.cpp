/*
 * Hands configuration files to the platform for opening, the aircraft one from the directory
 * stored in mgrIni.
 */
#include "launch/OpenFiles.h"

#include "aircraft/Register.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"

void OpenSimulatorConfig(Platform &platform, const QString &simulatorConfig, const QString &directory)
{
    // A null directory is replaced by an empty, non-null string before the call.
    platform.OpenDocument(simulatorConfig, directory.isNull() ? QStringLiteral("") : directory);
}

void OpenAircraftFile(const TIniFile &mgrIni, Platform &platform, const QString &fileName)
{
    const QString directory = StoredAircraftDirectory(mgrIni);
    platform.OpenDocument(NativePaths::Join(directory, fileName), QString());
}
