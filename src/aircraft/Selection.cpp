#include "aircraft/Selection.h"

#include "aircraft/TunedKeys.h"
#include "platform/PathRules.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "settings/MgrSettings.h"

using namespace MgrSettings;

int RegisteredPosition(const TIniFile &mgrIni, const QString &name)
{
    QStringList names;
    mgrIni.ReadSection(kConfigurationsSection, names);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (IniNamesMatch(names[i], name))
            return int(i);
    }
    return -1;
}

std::optional<QString> RegisteredName(const TIniFile &mgrIni, const QString &name)
{
    QStringList names;
    mgrIni.ReadSection(kConfigurationsSection, names);
    for (const QString &registered : names) {
        if (IniNamesMatch(registered, name))
            return registered;
    }
    return std::nullopt;
}

QString StoredAircraftPath(const TIniFile &mgrIni, const QString &name)
{
    const QString fileName = mgrIni.ReadString(kConfigurationsSection, name, QString());
    const QString directory = mgrIni.ReadString(kPathsSection, kAircraftDirectoryKey, QString());
    return NativePaths::Join(directory, fileName);
}

MainValues ReadMainValues(const TIniFile &aircraftFile)
{
    MainValues values;
    values.vertexLevel = TunedKeys::Read(TunedKeys::kVertexLevel, aircraftFile);
    values.panRate = TunedKeys::Read(TunedKeys::kPanRate, aircraftFile);
    return values;
}

void WriteMainValues(TIniFile &aircraftFile, MainValues values)
{
    TunedKeys::WriteAll({{TunedKeys::kVertexLevel, values.vertexLevel}, {TunedKeys::kPanRate, values.panRate}},
                        aircraftFile);
}

Selection SelectConfiguration(const TIniFile &mgrIni, const QString &name)
{
    Selection selection;
    selection.fileName = mgrIni.ReadString(kConfigurationsSection, name, QString());
    selection.aircraftPath = StoredAircraftPath(mgrIni, name);
    selection.values = ReadMainValues(TIniFile(selection.aircraftPath));
    return selection;
}
