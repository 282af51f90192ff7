#include "aircraft/Selection.h"

#include "aircraft/TunedKeys.h"
#include "platform/PathRules.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "settings/MgrSettings.h"

#include <QCoreApplication>

using namespace MgrSettings;

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Selection)
};

} // namespace

QStringList RegisteredNames(const TIniFile &mgrIni)
{
    QStringList names;
    mgrIni.ReadSection(kConfigurationsSection, names);
    return names;
}

int PositionOf(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (IniNamesMatch(names[i], name))
            return int(i);
    }
    return -1;
}

int RegisteredPosition(const TIniFile &mgrIni, const QString &name)
{
    return PositionOf(RegisteredNames(mgrIni), name);
}

QString RequireRegisteredName(const TIniFile &mgrIni, const QString &name, const QString &refusal)
{
    const QStringList names = RegisteredNames(mgrIni);
    const int position = PositionOf(names, name);
    if (position < 0)
        throw Exception(Texts::tr("%1: конфигурации \"%2\" нет в списке").arg(refusal, name));
    return names[position];
}

QString StoredAircraftPath(const TIniFile &mgrIni, const QString &name)
{
    const auto texts = mgrIni.ReadStrings({{kConfigurationsSection, name}, {kPathsSection, kAircraftDirectoryKey}});
    return NativePaths::Join(texts[1].value_or(QString()), texts[0].value_or(QString()));
}

MainValues ReadMainValues(const TIniFile &aircraftFile)
{
    const QList<int> read = TunedKeys::ReadAll({TunedKeys::kVertexLevel, TunedKeys::kPanRate}, aircraftFile);
    return MainValues{read[0], read[1]};
}

MainValues ReadStoredMainValues(const TIniFile &aircraftFile)
{
    const QList<int> read = TunedKeys::ReadStored({TunedKeys::kVertexLevel, TunedKeys::kPanRate}, aircraftFile);
    return MainValues{read[0], read[1]};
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
