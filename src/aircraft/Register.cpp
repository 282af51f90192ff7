/*
 * Maps names, file names, paths and numbers onto keys of one ini file and reads or writes them
 * through TIniFile. The free functions go to the file at each call, while ConfigurationList and
 * StoredSettings hold what a single read found and do not follow later writes, so code that
 * changes the register must build a new one to see the change. Lookups by list position compare
 * names through SameConfigurationName and give -1 for no match, which the list's accessors turn
 * into an empty or default result. Removing or swapping lines leaves the stored position alone:
 * the caller corrects it.
 */
#include "aircraft/Register.h"

#include "platform/Exception.h"
#include "platform/FileIdentity.h"
#include "platform/PathRules.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "settings/IntegerText.h"
#include "settings/ProfileRules.h"

#include <QCoreApplication>
#include <QHash>
#include <limits>

namespace {

// The sections and keys of MgrConfig.ini. The files exist on users' machines: these names
// never change. In kAircraftDirectoryKey the lone "c" is the Latin letter; the Cyrillic one
// makes a different key.
const QString kConfigurationsSection = QStringLiteral("Конфиги ЛА");

const QString kManagerSection = QStringLiteral("Настройки Манегера");
const QString kSelectedIndexKey = QStringLiteral("Номер ini");
const QString kBackupLimitKey = QStringLiteral("Резервных копий каждого файла");

const QString kPathsSection = QStringLiteral("Пути к папкам и файлам");
const QString kSimulatorConfigKey = QStringLiteral("Конфиг MFS");
const QString kAircraftDirectoryKey = QStringLiteral("Дирректория c конфигами ЛА");
const QString kSimulatorExeKey = QStringLiteral("Exe файл MFS");
const QString kWeatherExeKey = QStringLiteral("Exe файл Active Sky");

// Beside MgrConfig.ini.
const QString kBackupFolderName = QStringLiteral("Резервные копии");

// Gives the free functions here a tr() of their own. The context name is part of the key by which
// Qt finds a translation, so renaming it loses the existing ones.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Register)
};

// A number as a read of its key gives it, by TIniFile::ReadInteger's rule; fallback when
// there is none.
int StoredNumber(const std::optional<QString> &text, int fallback)
{
    // A missing key and a text that is no integer end alike, in the fallback.
    return IntegerFromText(text.value_or(QString())).value_or(fallback);
}

// Being noreturn, it lets the callers index the list right after their check for a negative
// position.
[[noreturn]] void RefuseUnregistered(const QString &name, const QString &refusal)
{
    throw Exception(Texts::tr("%1: конфигурации \"%2\" нет в списке").arg(refusal, name));
}

}  // namespace

bool SameConfigurationName(QStringView a, QStringView b) { return IniNamesMatch(a, b); }

int PositionOf(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (SameConfigurationName(names[i], name))
            return int(i);
    }
    return -1;
}

// Drops each line that matches, not just the first, so duplicates of name in another letter case
// go too.
QStringList OtherNames(const QStringList &names, const QString &name)
{
    QStringList others;
    others.reserve(names.size());
    for (const QString &other : names) {
        if (!SameConfigurationName(other, name))
            others.append(other);
    }
    return others;
}

QStringList RegisteredNames(const TIniFile &mgrIni)
{
    QStringList names;
    mgrIni.ReadSection(kConfigurationsSection, names);
    return names;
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
        RefuseUnregistered(name, refusal);
    // The list's spelling is returned, not the caller's: asked for "su-27" where the line says
    // "Su-27", it gives "Su-27".
    return names[position];
}

QString RegisteredFileName(const TIniFile &mgrIni, const QString &name)
{
    return mgrIni.ReadString(kConfigurationsSection, name, QString());
}

QString StoredAircraftDirectory(const TIniFile &mgrIni)
{
    return mgrIni.ReadString(kPathsSection, kAircraftDirectoryKey, QString());
}

QString StoredAircraftPath(const TIniFile &mgrIni, const QString &name)
{
    // Both values come from one call, in the order asked: texts[0] is the file name and texts[1]
    // the directory, which Join takes the other way round.
    const auto texts = mgrIni.ReadStrings({{kConfigurationsSection, name}, {kPathsSection, kAircraftDirectoryKey}});
    return NativePaths::Join(texts[1].value_or(QString()), texts[0].value_or(QString()));
}

int StoredPosition(const TIniFile &mgrIni) { return mgrIni.ReadInteger(kManagerSection, kSelectedIndexKey, 0); }

// These are four separate writes, so a caller that needs all or nothing has to put the file back
// itself.
void SavePaths(TIniFile &mgrIni, const StoredPaths &paths)
{
    mgrIni.WriteString(kPathsSection, kSimulatorConfigKey, paths.simulatorConfig);
    mgrIni.WriteString(kPathsSection, kAircraftDirectoryKey, paths.aircraftDirectory);
    mgrIni.WriteString(kPathsSection, kSimulatorExeKey, paths.simulatorExe);
    mgrIni.WriteString(kPathsSection, kWeatherExeKey, paths.weatherExe);
}

QString BackupFolderPath(const TIniFile &mgrIni)
{
    return NativePaths::Join(NativePaths::DirectoryPart(mgrIni.FileName()), kBackupFolderName);
}

Backups BackupsToLookAt(const TIniFile &mgrIni, Platform &platform)
{
    // The largest int as the limit is a count of copies that no file reaches.
    return Backups(BackupFolderPath(mgrIni), std::numeric_limits<int>::max(), platform);
}

Backups StoredBackups(const TIniFile &mgrIni, Platform &platform)
{
    return Backups(BackupFolderPath(mgrIni),
                   mgrIni.ReadInteger(kManagerSection, kBackupLimitKey, Backups::kDefaultLimit), platform);
}

// After RenameRegistered this must be given the new name: the old one no longer matches a line,
// and the file name would be added as a second entry.
void RegisterConfiguration(TIniFile &mgrIni, const QString &name, const QString &fileName)
{
    mgrIni.WriteString(kConfigurationsSection, name, fileName);
}

void RenameRegistered(TIniFile &mgrIni, const QString &registered, const QString &newName)
{
    mgrIni.RenameKey(kConfigurationsSection, registered, newName);
}

// The names below move up by one. With position 5 stored and the line at 2 removed, the same
// configuration is then at 4, which DeleteConfiguration stores itself.
void Unregister(TIniFile &mgrIni, const QString &registered) { mgrIni.DeleteKey(kConfigurationsSection, registered); }

void SwapRegistered(TIniFile &mgrIni, int position, int step)
{
    mgrIni.SwapKeys(kConfigurationsSection, position, step);
}

void StorePosition(TIniFile &mgrIni, int position)
{
    mgrIni.WriteInteger(kManagerSection, kSelectedIndexKey, position);
}

// The names, file names and directory come from the same text, so they agree with each other. The
// two lists are filled in step and must stay of equal length, since one index serves both.
ConfigurationList::ConfigurationList(const TIniFile &mgrIni)
{
    const IniText mgrText = mgrIni.ReadText();
    const QList<std::pair<QString, QString>> keys = mgrText.KeyValues(kConfigurationsSection);
    names_.reserve(keys.size());
    fileNames_.reserve(keys.size());
    for (const auto &[name, fileName] : keys) {
        names_.append(name);
        fileNames_.append(fileName);
    }
    directory_ = mgrText.ReadValue(kPathsSection, kAircraftDirectoryKey).value_or(QString());
}

// The leading :: is needed: inside the class the member hides the free function of the same name.
int ConfigurationList::PositionOf(const QString &name) const { return ::PositionOf(names_, name); }

QList<int> ConfigurationList::PositionsOf(const QStringList &names) const
{
    // The folded name finds the first name that can match; a name it misses is looked for
    // the long way, by the rule itself.
    QHash<QString, int> firstByFolded;
    // Runs from the end because insert replaces an earlier entry: for "A", "B", "a" the key "a" is
    // first given 2 and then 0, so the first line wins, as in PositionOf.
    for (int i = int(names_.size()) - 1; i >= 0; --i)
        firstByFolded.insert(TrimBlanks(names_[i]).toString().toCaseFolded(), i);
    QList<int> positions;
    positions.reserve(names.size());
    for (const QString &name : names) {
        const int found = firstByFolded.value(TrimBlanks(name).toString().toCaseFolded(), -1);
        // The hash only proposes a position and the matching rule decides. A name that is not
        // registered costs a full pass over the list. The result has one entry for each name
        // asked, in the same order, -1 included.
        positions.append(found >= 0 && SameConfigurationName(names_[found], name) ? found : PositionOf(name));
    }
    return positions;
}

QString ConfigurationList::AircraftPathAt(int position) const
{
    return NativePaths::Join(directory_, FileNameAt(position));
}

// QList::value returns its default for an index out of range, so -1 needs no check of its own.
QString ConfigurationList::Spelling(const QString &name) const { return names_.value(PositionOf(name), name); }

QString ConfigurationList::RequireRegistered(const QString &name, const QString &refusal) const
{
    const int position = PositionOf(name);
    if (position < 0)
        RefuseUnregistered(name, refusal);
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
    // Kept in a named variable because lastPart is a view into it and is used throughout the loop.
    const QString fullPath = FullPath(file);
    const QStringView lastPart = LastPathPart(fullPath);
    // Another name's file may also be a link to this one, or this one a link to it: one
    // listing of the folder tells which files can lead to the same file, and only those are
    // asked, not every name of a list of thousands at each delete.
    const FilesOfOneIdentity sameFile(file, directory_);
    for (qsizetype i = 0; i < names_.size(); ++i) {
        // Skips entries without a file, and also further lines that read as the registered name
        // itself.
        if (fileNames_[i].isEmpty() || SameConfigurationName(names_[i], registered))
            continue;
        // A file of another name is told apart by its last part before its full path is
        // made, which takes far longer.
        const QStringView part = LastPathPart(fileNames_[i]);
        // For a file "a.ini", an entry "b.ini" fails on the last part and its full path is never
        // made. An empty last part tells nothing, so the full paths decide.
        const bool samePath = (part.isEmpty() || SameFullPath(part.toString(), lastPart.toString())) &&
                              SameFullPath(FullPath(NativePaths::Join(directory_, fileNames_[i])), fullPath);
        // The identity is asked only when the paths differ, which is how a link under another file
        // name is still found.
        if (samePath || sameFile.Leads(fileNames_[i]))
            others.append(names_[i]);
    }
    return others;
}

QString ShownSettings::AircraftPath() const { return NativePaths::Join(aircraftDirectory, fileName); }

// The text is held as shared and const, so copies of the settings use one text and none can change
// it under another. The public fields are filled by ReadStoredSettings.
StoredSettings::StoredSettings(const IniText &text) : text_(std::make_shared<const IniText>(text)) {}

QString StoredSettings::FileName(const QString &name) const
{
    return text_->ReadValue(kConfigurationsSection, name).value_or(QString());
}

// The directory comes from the public paths field but the file name from the text as read, so a
// changed paths.aircraftDirectory changes the result.
QString StoredSettings::AircraftPath(const QString &name) const
{
    return NativePaths::Join(paths.aircraftDirectory, FileName(name));
}

ShownSettings StoredSettings::Shown(const QString &name) const
{
    // The values go by the order of ShownSettings' fields. All are strings, so a swapped pair
    // would still compile.
    return {paths.simulatorConfig, paths.aircraftDirectory, FileName(name), paths.simulatorExe};
}

StoredSettings ReadStoredSettings(const TIniFile &mgrIni)
{
    StoredSettings stored(mgrIni.ReadText());
    const IniText &text = *stored.text_;
    // The results are used by index below: 0 and 1 are the numbers, 2 to 5 the paths in the field
    // order of StoredPaths. A key added in the middle shifts the ones after it.
    const QList<std::optional<QString>> values = text.ReadValues({{kManagerSection, kSelectedIndexKey},
                                                                  {kManagerSection, kBackupLimitKey},
                                                                  {kPathsSection, kSimulatorConfigKey},
                                                                  {kPathsSection, kAircraftDirectoryKey},
                                                                  {kPathsSection, kSimulatorExeKey},
                                                                  {kPathsSection, kWeatherExeKey}});
    const auto path = [&](qsizetype i) { return values[i].value_or(QString()); };
    stored.names = text.KeyNames(kConfigurationsSection);
    stored.position = StoredNumber(values[0], 0);
    stored.backupLimit = StoredNumber(values[1], Backups::kDefaultLimit);
    stored.paths = {path(2), path(3), path(4), path(5)};
    stored.backupFolder = BackupFolderPath(mgrIni);
    return stored;
}
