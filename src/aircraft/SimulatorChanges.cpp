#include "aircraft/SimulatorChanges.h"

#include "aircraft/Register.h"
#include "backup/Backups.h"
#include "backup/Fingerprint.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/PathRules.h"

#include <QFileInfo>
#include <QSet>

namespace {

using Texts = SimulatorChangesTexts;

QString KeyOf(const ComparisonRow &row) { return row.section.toCaseFolded() + u'\n' + row.key.toCaseFolded(); }

// The registered name of the configuration started last: the name it was started under
// when that name still has its file, else the first name that has it (the configuration
// was renamed since).
QString StartedConfiguration(const TIniFile &mgrIni, const LastStartRecord &last)
{
    const ConfigurationList list(mgrIni);
    QString found;
    for (const QString &name : list.Names()) {
        if (!SameFilePath(list.AircraftPath(name), last.aircraftFile))
            continue;
        if (SameConfigurationName(name, last.configuration))
            return name;
        if (found.isEmpty())
            found = name;
    }
    if (found.isEmpty()) {
        throw Exception(Texts::tr("Нельзя забрать изменения из cfg MFS: конфигурации \"%1\", запущенной последней "
                                  "(файл \"%2\"), нет в списке")
                            .arg(last.configuration, last.aircraftFile));
    }
    return found;
}

}  // namespace

bool SimulatorChangedSinceStart(const TIniFile &mgrIni, Platform &platform)
{
    const LastStartRecord last = Backups(mgrIni, platform).LastStart();
    if (last.placedBytes.isEmpty() || !QFileInfo::exists(last.placedBytes))
        return false;
    QString ignored;
    const auto now = ReadFileBytes(last.simulatorConfig, ignored);
    return now && !FingerprintedBytes(*now).MayBe(last.fingerprint);
}

SimulatorChanges FindSimulatorChanges(const TIniFile &mgrIni, Platform &platform)
{
    const LastStartRecord last = Backups(mgrIni, platform).LastStart();
    if (last.placedBytes.isEmpty()) {
        throw Exception(Texts::tr("Нельзя забрать изменения из cfg MFS: неизвестно, что поставил в него последний "
                                  "старт (после него файл восстанавливали из копии, или MFS с тех пор не запускали)"));
    }
    SimulatorChanges changes;
    changes.configuration = StartedConfiguration(mgrIni, last);
    changes.aircraftFile = last.aircraftFile;
    changes.simulatorConfig = last.simulatorConfig;
    const QByteArray placed = IniComparison::ReadFile(last.placedBytes);
    const QByteArray now = IniComparison::ReadFile(last.simulatorConfig);
    for (const ComparisonRow &row : CompareIni(placed, now)) {
        if (row.Differs() && row.right)
            changes.changed.append(row);
    }
    return changes;
}

QList<ComparisonRow> RowsOfKeys(const QList<ComparisonRow> &comparison, const QList<ComparisonRow> &keys)
{
    QSet<QString> wanted;
    for (const ComparisonRow &row : keys)
        wanted.insert(KeyOf(row));
    QList<ComparisonRow> rows;
    for (const ComparisonRow &row : comparison) {
        if (wanted.contains(KeyOf(row)))
            rows.append(row);
    }
    return rows;
}

QList<ComparisonRow> TakeBackSimulatorChanges(const TIniFile &mgrIni, Platform &platform, const QString &name)
{
    const SimulatorChanges changes = FindSimulatorChanges(mgrIni, platform);
    if (!SameConfigurationName(changes.configuration, name)) {
        throw Exception(Texts::tr("Нельзя забрать изменения из cfg MFS в \"%1\": последней запускалась "
                                  "конфигурация \"%2\"")
                            .arg(name, changes.configuration));
    }
    QList<ComparisonRow> taken;
    const QList<ComparisonRow> comparison =
        CompareIni(IniComparison::ReadFile(changes.aircraftFile), IniComparison::ReadFile(changes.simulatorConfig));
    for (const ComparisonRow &row : RowsOfKeys(comparison, changes.changed)) {
        if (row.Differs())
            taken.append(row);
    }
    Backups backups(mgrIni, platform);
    IniComparison::TakeRightValues(changes.aircraftFile, changes.simulatorConfig, taken, backups);
    return taken;
}
