#include "aircraft/Selection.h"

#include "aircraft/TunedKeys.h"
#include "platform/PathRules.h"
#include "settings/IniFile.h"
#include "settings/MgrSettings.h"
#include "settings/ProfileRules.h"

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

ConfigurationList::ConfigurationList(const TIniFile &mgrIni)
{
    const QList<std::pair<QString, QString>> keys = mgrIni.ReadSectionValues(kConfigurationsSection);
    names_.reserve(keys.size());
    fileNames_.reserve(keys.size());
    for (const auto &[name, fileName] : keys) {
        names_.append(name);
        fileNames_.append(fileName);
    }
    directory_ = mgrIni.ReadString(kPathsSection, kAircraftDirectoryKey, QString());
}

int ConfigurationList::PositionOf(const QString &name) const { return ::PositionOf(names_, name); }

QString ConfigurationList::RequireRegistered(const QString &name, const QString &refusal) const
{
    const int position = PositionOf(name);
    if (position < 0)
        throw Exception(Texts::tr("%1: конфигурации \"%2\" нет в списке").arg(refusal, name));
    return names_[position];
}

QString ConfigurationList::FileName(const QString &name) const { return fileNames_.value(PositionOf(name)); }

QString ConfigurationList::AircraftPath(const QString &name) const
{
    return NativePaths::Join(directory_, FileName(name));
}

QStringList ConfigurationList::OthersUsingFile(const QString &registered, const QString &file) const
{
    QStringList others;
    if (file.isEmpty())
        return others;
    const QString fullPath = FullPath(file);
    const QStringView lastPart = LastPathPart(fullPath);
    for (qsizetype i = 0; i < names_.size(); ++i) {
        if (fileNames_[i].isEmpty() || IniNamesMatch(names_[i], registered))
            continue;
        // A file of another name is told apart by its last part before its full path is
        // made, which takes far longer: a list of thousands is looked through at each delete.
        const QStringView part = LastPathPart(fileNames_[i]);
        if (!part.isEmpty() && !SameFullPath(part.toString(), lastPart.toString()))
            continue;
        if (SameFullPath(FullPath(NativePaths::Join(directory_, fileNames_[i])), fullPath))
            others.append(names_[i]);
    }
    return others;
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
