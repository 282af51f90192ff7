/*
 * Finds what the simulator changed in its own file since a configuration was last started, and
 * takes those changes back into the configuration. The record of the last start supplies the name,
 * the paths and the placed bytes; StartedConfiguration checks that the register still agrees with
 * it, and CompareSinceStart sorts the keys into offered and conflicting ones. TakeOffered writes
 * the offered ones. The last two functions keep the record in step when a configuration is
 * renamed, removed or given another file.
 */
#include "aircraft/SimulatorChanges.h"

#include "aircraft/Register.h"
#include "backup/Backups.h"
#include "backup/Fingerprint.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/PathRules.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"

#include <QFileInfo>
#include <QHash>

namespace {

using Texts = SimulatorChangesTexts;

// Case folding makes [TERRAIN] and [Terrain] one section. The line break between the parts keeps
// pairs apart that would otherwise join to the same text, such as "AB" with "C" and "A" with "BC".
QString KeyOf(const QString &section, const QString &key)
{
    return section.toCaseFolded() + u'\n' + key.toCaseFolded();
}

// The registered name of the configuration started last: the name it was started under,
// while that name still has the file that was put in place. A name given to another file,
// or a file given to another name, holds nothing the simulator's changes belong to. One
// name and its file are looked at: the names as listed and the one file, not the file of
// every name (which takes several times as long for a long list).
QString StartedConfiguration(const TIniFile &mgrIni, const LastStartRecord &last)
{
    const QStringList names = RegisteredNames(mgrIni);
    const int position = PositionOf(names, last.configuration);
    if (position < 0) {
        throw Exception(Texts::tr("Нельзя забрать изменения из cfg MFS: конфигурации \"%1\", запущенной последней "
                                  "(файл \"%2\"), нет в списке")
                            .arg(last.configuration, last.aircraftFile));
    }
    const QString registered = names[position];
    const QString file = StoredAircraftPath(mgrIni, registered);
    // The name alone is not enough: it may have been given another file since the start, and the
    // changes would then land in the wrong one.
    if (!SameFilePath(file, last.aircraftFile)) {
        throw Exception(Texts::tr("Нельзя забрать изменения из cfg MFS: у конфигурации \"%1\" теперь файл \"%2\", "
                                  "а запускался файл \"%3\"")
                            .arg(registered, file, last.aircraftFile));
    }
    return registered;
}

enum class KeyKind { Offered, Conflict };

QList<ComparisonRow> RowsOf(const QList<TakeBackKey> &keys, KeyKind kind)
{
    QList<ComparisonRow> rows;
    for (const TakeBackKey &key : keys) {
        // Keeps a row when its conflict flag equals the kind asked for, so the two kinds split the
        // keys with no overlap and no gap.
        if (key.conflict == (kind == KeyKind::Conflict))
            rows.append(key.row);
    }
    return rows;
}

}  // namespace

QList<ComparisonRow> SimulatorChanges::Offered() const { return RowsOf(keys, KeyKind::Offered); }

QList<ComparisonRow> SimulatorChanges::Conflicts() const { return RowsOf(keys, KeyKind::Conflict); }

QList<TakeBackKey> CompareSinceStart(const QByteArray &placed, const QByteArray &configuration,
                                     const QByteArray &simulator)
{
    // If a key occurs more than once among the entries, the last value replaces the earlier ones.
    QHash<QString, QString> placedValues;
    for (const IniEntry &entry : IniText(placed).ReadableEntries())
        placedValues.insert(KeyOf(entry.section, entry.key), entry.value);
    QList<TakeBackKey> keys;
    for (const ComparisonRow &row : CompareIni(configuration, simulator)) {
        // Nothing to take where the simulator lacks the key or agrees with the configuration.
        if (!row.right || !row.Differs())
            continue;
        const auto found = placedValues.constFind(KeyOf(row.section, row.key));
        // A key missing from the placed bytes stays distinct from one placed with an empty value.
        const std::optional<QString> wasPlaced =
            found == placedValues.cend() ? std::nullopt : std::optional<QString>(*found);
        if (row.right == wasPlaced)
            continue;  // only the configuration changed since the start
        // With 19 placed and 25 in the simulator's file, a configuration still at 19 gives an
        // offered key, and one at 30 a conflict. With the simulator at 19 and the configuration at
        // 30 the key was skipped above. A key that only the simulator has, absent from the placed
        // bytes too, is offered, because both sides are then empty.
        keys.append({row, wasPlaced, row.left != wasPlaced});
    }
    return keys;
}

// Compares a fingerprint instead of keys, so true does not promise that FindSimulatorChanges will
// offer any: the differing values may already be in the configuration.
bool SimulatorChangedSinceStart(const TIniFile &mgrIni, Platform &platform)
{
    const Backups backups = BackupsToLookAt(mgrIni, platform);
    const LastStartRecord last = backups.LastStart();
    if (last.placedBytes.isEmpty() || !QFileInfo::exists(backups.PlacedBytesPath(last)))
        return false;
    QString ignored;
    const auto now = ReadFileBytes(last.simulatorConfig, ignored);
    // A simulator file that cannot be read counts as unchanged.
    if (!now || FingerprintedBytes(*now).MayBe(last.fingerprint))
        return false;
    // Called only for its exceptions: the register no longer matching the record means there is
    // nothing to take back.
    try {
        StartedConfiguration(mgrIni, last);
        return true;
    } catch (const Exception &) {
        return false;
    }
}

SimulatorChanges FindSimulatorChanges(const TIniFile &mgrIni, Platform &platform)
{
    const Backups backups = BackupsToLookAt(mgrIni, platform);
    const LastStartRecord last = backups.LastStart();
    if (last.placedBytes.isEmpty()) {
        throw Exception(Texts::tr("Нельзя забрать изменения из cfg MFS: неизвестно, что поставил в него последний "
                                  "старт (после него файл восстанавливали из копии или записывали другой командой, "
                                  "запущенную конфигурацию удалили, или MFS с тех пор не запускали)"));
    }
    SimulatorChanges changes;
    // Checked before the three files are read, so a stale record is reported as such and not as a
    // read error.
    changes.configuration = StartedConfiguration(mgrIni, last);
    changes.aircraftFile = last.aircraftFile;
    changes.simulatorConfig = last.simulatorConfig;
    changes.keys =
        CompareSinceStart(IniComparison::ReadFile(backups.PlacedBytesPath(last)),
                          IniComparison::ReadFile(changes.aircraftFile), IniComparison::ReadFile(last.simulatorConfig));
    return changes;
}

SimulatorChanges FindSimulatorChangesOf(const TIniFile &mgrIni, Platform &platform, const QString &name)
{
    SimulatorChanges changes = FindSimulatorChanges(mgrIni, platform);
    if (!SameConfigurationName(changes.configuration, name)) {
        throw Exception(Texts::tr("Нельзя забрать изменения из cfg MFS в \"%1\": последней запускалась "
                                  "конфигурация \"%2\"")
                            .arg(name, changes.configuration));
    }
    return changes;
}

TakenBack TakeOffered(const SimulatorChanges &changes, Backups &backups)
{
    // Only the taken rows go on to the write; the conflicts are just handed back to the caller.
    TakenBack result{changes.Offered(), changes.Conflicts()};
    IniComparison::TakeRightValues(changes.aircraftFile, changes.simulatorConfig, result.taken, backups);
    return result;
}

void StartedConfigurationRenamed(const TIniFile &mgrIni, Platform &platform, const QString &oldName,
                                 const QString &newName)
{
    Backups backups = StoredBackups(mgrIni, platform);
    // Renaming any configuration other than the one started last leaves the record alone.
    if (SameConfigurationName(backups.LastStart().configuration, oldName))
        backups.StartedConfigurationRenamed(newName);
}

void ForgetStartedConfiguration(const TIniFile &mgrIni, Platform &platform, const QString &name,
                                const QString &aircraftFile)
{
    Backups backups = StoredBackups(mgrIni, platform);
    const LastStartRecord last = backups.LastStart();
    if (last.placedBytes.isEmpty())
        return;
    // Either match is enough. An empty argument switches its own test off, so a caller can ask by
    // name alone or by file alone.
    if ((!name.isEmpty() && SameConfigurationName(last.configuration, name)) ||
        (!aircraftFile.isEmpty() && SameFilePath(last.aircraftFile, aircraftFile)))
        backups.ForgetStartedConfiguration();
}
