/*
 * Turns the list of copies into INI text and back. Text() writes a section for each listed record,
 * named after the copy, and then one for the last start. Parse() walks the entries in file order,
 * sends those of the last start to lastStart and gathers the others by section into records, which
 * are checked once all entries are in. Both use the key names below, so that what one writes the
 * other finds.
 */
#include "backup/BackupList.h"

#include "backup/CopyName.h"
#include "settings/IniText.h"
#include "settings/ProfileRules.h"

#include <QFileInfo>
#include <QHash>
#include <initializer_list>

namespace {

// The names of the list file. A person reads it; the program reads it back.
const QString kLastStartSection = QStringLiteral("Последний старт");
// Used in both kinds of section: for a copy it names the file copied, for the last start the
// simulator's configuration file.
const QString kFileKey = QStringLiteral("Файл");
const QString kReasonKey = QStringLiteral("Причина");
const QString kChangedKey = QStringLiteral("Изменён после старта");
const QString kKeptForGoodKey = QStringLiteral("Хранится всегда");
const QString kFingerprintKey = QStringLiteral("Контрольная сумма");
const QString kConfigurationKey = QStringLiteral("Конфигурация");
const QString kAircraftFileKey = QStringLiteral("Файл конфигурации ЛА");
const QString kPlacementKey = QStringLiteral("Что поставлено");
const QString kYes = QStringLiteral("да");
const QString kNo = QStringLiteral("нет");

// The position among names of the one that a name of the file means, or -1. The list is
// written with these names exactly: that is tried first, as it is quicker than the profile
// layer's match (two of the names never match each other).
qsizetype NameAt(QStringView name, std::initializer_list<QStringView> names)
{
    for (auto i = names.begin(); i != names.end(); ++i) {
        if (name == *i)
            return i - names.begin();
    }
    for (auto i = names.begin(); i != names.end(); ++i) {
        if (IniNamesMatch(name, *i))
            return i - names.begin();
    }
    return -1;
}

// A value on one line of the list that reads back as it was written.
QString ListValue(QString text) { return StoredValue(text.replace(u'\r', u' ').replace(u'\n', u' ')); }

}  // namespace

QByteArray BackupList::Text() const
{
    // Appended piece by piece: a sum of pieces makes a new string at each step.
    QString text;
    // Only an estimate, with one share extra for what is not a record; a longer text still grows
    // as needed.
    text.reserve(256 * (records.size() + 1));
    const auto line = [&](QStringView key, QStringView value) {
        text += key;
        text += u'=';
        text += value;
        text += u"\r\n";
    };
    text += tr("; Резервные копии, которые Hangarset сделал перед заменой файлов. Новые — внизу.");
    text += u"\r\n";
    for (const BackupRecord &record : records) {
        // A copy known only from its name in the folder has no full path to write here.
        if (!record.listed)
            continue;
        text += u'[';
        text += record.name;
        text += u"]\r\n";
        line(kFileKey, ListValue(record.original));
        line(kReasonKey, ListValue(record.reason));
        line(kChangedKey, record.changedSinceStart ? kYes : kNo);
        line(kKeptForGoodKey, record.keptForGood ? kYes : kNo);
        // A missing line reads back as the empty fingerprint it stands for.
        if (!record.fingerprint.isEmpty())
            line(kFingerprintKey, ListValue(QString::fromLatin1(record.fingerprint)));
        text += u"\r\n";
    }
    // The whole section hangs on this path: without it nothing else of the last start is written.
    if (!lastStart.simulatorConfig.isEmpty()) {
        text += u'[';
        text += kLastStartSection;
        text += u"]\r\n";
        line(kFileKey, ListValue(lastStart.simulatorConfig));
        // These three lines are written together or not at all.
        if (!lastStart.placedBytes.isEmpty()) {
            line(kConfigurationKey, ListValue(lastStart.configuration));
            line(kAircraftFileKey, ListValue(lastStart.aircraftFile));
            line(kPlacementKey, ListValue(lastStart.placedBytes));
        }
        line(kFingerprintKey, ListValue(QString::fromLatin1(lastStart.fingerprint)));
    }
    return text.toUtf8();
}

BackupList BackupList::Parse(const QByteArray &bytes)
{
    BackupList list;
    // Entries of one section that lie apart in the file still meet in one record, placed where the
    // section first appears.
    QHash<QString, qsizetype> recordAt;  // by section name, as written
    for (const IniEntry &entry : IniText(bytes).ReadableEntries()) {
        if (NameAt(entry.section, {kLastStartSection}) == 0) {
            // The case numbers are positions in the braces, so a key added or moved there must be
            // matched below. An unknown key gives -1 and is passed over.
            switch (
                NameAt(entry.key, {kFileKey, kFingerprintKey, kConfigurationKey, kAircraftFileKey, kPlacementKey})) {
            case 0:
                list.lastStart.simulatorConfig = entry.value;
                break;
            case 1:
                list.lastStart.fingerprint = entry.value.toLatin1();
                break;
            case 2:
                list.lastStart.configuration = entry.value;
                break;
            case 3:
                list.lastStart.aircraftFile = entry.value;
                break;
            case 4:
                // A name of any other form is dropped, and placedBytes stays as it was.
                if (CopyName::Parse(entry.value, CopyName::kPlacementSuffix))
                    list.lastStart.placedBytes = entry.value;
                break;
            }
            continue;
        }
        if (!recordAt.contains(entry.section)) {
            recordAt.insert(entry.section, list.records.size());
            BackupRecord named;
            named.name = entry.section;
            list.records.append(named);
        }
        // Looked up by position after the append, which may move the records in memory.
        BackupRecord &record = list.records[recordAt.value(entry.section)];
        switch (NameAt(entry.key, {kFileKey, kReasonKey, kChangedKey, kKeptForGoodKey, kFingerprintKey})) {
        case 0:
            record.original = entry.value;
            break;
        case 1:
            record.reason = entry.value;
            break;
        case 2:
            // Only the exact word counts as yes: "Да" or "1" reads as no.
            record.changedSinceStart = entry.value == kYes;
            break;
        case 3:
            record.keptForGood = entry.value == kYes;
            break;
        case 4:
            record.fingerprint = entry.value.toLatin1();
            break;
        }
    }
    // Checked after the loop, as the file key may come last in its section. A section without that
    // key has an empty path, which is not absolute, and goes too. The positions in recordAt no
    // longer hold after this.
    list.records.removeIf([](const BackupRecord &record) {
        return HasLineBreakOrNul(record.original) || !QFileInfo(record.original).isAbsolute();
    });
    return list;
}
