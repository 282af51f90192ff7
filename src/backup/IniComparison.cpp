/*
 * Compares two settings files key by key and carries chosen right-hand values into an aircraft
 * configuration. Each file is first grouped into sections with hash indexes under case-folded
 * names, and CompareIni() looks the left entries up in the right index to build its rows.
 * TakeRightValues() turns such rows into one batch of changes, and makes its checks before it
 * keeps a backup and writes.
 */
#include "backup/IniComparison.h"

#include "backup/Backups.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"

#include <QFileInfo>
#include <QHash>

namespace {

// Holds the names as the file spells them; only the lookup keys are folded.
struct SectionKeys {
    QString name;
    QList<IniEntry> entries;
    QHash<QString, qsizetype> byKey;  // folded key name to its index in entries
};

// The readable entries of a file grouped by section, in file order.
QList<SectionKeys> Sections(const QByteArray &bytes, QHash<QString, qsizetype> &bySection)
{
    // The index stores positions, not pointers, because the list may move its elements as it
    // grows.
    QList<SectionKeys> sections;
    for (IniEntry &entry : IniText(bytes).ReadableEntries()) {
        const QString folded = entry.section.toCaseFolded();
        auto found = bySection.find(folded);
        // A section that comes up again under another letter case joins the first one and keeps
        // that first spelling.
        if (found == bySection.end()) {
            found = bySection.insert(folded, sections.size());
            sections.append({entry.section, {}, {}});
        }
        SectionKeys &section = sections[*found];
        // The size before the append is the index of the new entry, and the key must be read
        // before the entry is moved away.
        section.byKey.insert(entry.key.toCaseFolded(), section.entries.size());
        section.entries.append(std::move(entry));
    }
    return sections;
}

}  // namespace

// With x=1, y=2 in [A] on the left and Y=3, z=4 in [a] on the right, the rows are x (1, nothing),
// y (2, 3) and z (nothing, 4), all under the left spelling "A".
QList<ComparisonRow> CompareIni(const QByteArray &left, const QByteArray &right)
{
    QHash<QString, qsizetype> leftBySection, rightBySection;
    const QList<SectionKeys> leftSections = Sections(left, leftBySection);
    const QList<SectionKeys> rightSections = Sections(right, rightBySection);

    QList<ComparisonRow> rows;
    for (const SectionKeys &section : leftSections) {
        const auto other = rightBySection.constFind(section.name.toCaseFolded());
        const SectionKeys *rightSection = other == rightBySection.constEnd() ? nullptr : &rightSections[*other];
        for (const IniEntry &entry : section.entries) {
            ComparisonRow row{section.name, entry.key, entry.value, std::nullopt};
            if (rightSection) {
                const auto match = rightSection->byKey.constFind(entry.key.toCaseFolded());
                if (match != rightSection->byKey.constEnd())
                    row.right = rightSection->entries[*match].value;
            }
            rows.append(std::move(row));
        }
        if (rightSection) {
            for (const IniEntry &entry : rightSection->entries) {
                if (!section.byKey.contains(entry.key.toCaseFolded()))
                    rows.append({section.name, entry.key, std::nullopt, entry.value});
            }
        }
    }
    // Shared sections already gave their right-only keys above, so only sections unknown to the
    // left remain.
    for (const SectionKeys &section : rightSections) {
        if (leftBySection.contains(section.name.toCaseFolded()))
            continue;
        for (const IniEntry &entry : section.entries)
            rows.append({section.name, entry.key, std::nullopt, entry.value});
    }
    return rows;
}

QByteArray IniComparison::ReadFile(const QString &path)
{
    QString reason;
    auto bytes = ReadFileBytes(path, reason);
    if (!bytes)
        throw Exception(tr("Не удалось прочитать \"%1\": %2").arg(path, reason));
    return *bytes;
}

void IniComparison::TakeRightValues(const QString &aircraftFile, const QString &rightFile,
                                    const QList<ComparisonRow> &rows, Backups &backups)
{
    // The whole list is checked before the file is touched, so one row without a right value
    // refuses them all.
    QList<TIniFile::Change> changes;
    for (const ComparisonRow &row : rows) {
        if (!row.right) {
            throw Exception(tr("Нельзя перенести значения в \"%1\": ключа %2 секции [%3] в \"%4\" нет")
                                .arg(aircraftFile, row.key, row.section, rightFile));
        }
        changes.append({row.section, row.key, *row.right});
    }
    if (changes.isEmpty())
        return;
    // A configuration is made only as a whole copy, never from the keys taken.
    if (!QFileInfo(aircraftFile).isFile())
        throw Exception(tr("Нельзя перенести значения в \"%1\": этого файла нет").arg(aircraftFile));
    // Refused before a copy is kept: a take that cannot be written leaves nothing behind.
    TIniFile aircraft(aircraftFile);
    // Called only for the exception it may throw; the result is dropped.
    aircraft.WithStrings(changes);
    // The copy has to be kept before the write, while the file still holds the old values.
    backups.Keep(aircraftFile, tr("перед переносом значений из \"%1\"").arg(rightFile));
    aircraft.WriteStrings(changes);
}
