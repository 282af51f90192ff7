#include "backup/BackupList.h"

#include "backup/CopyName.h"
#include "settings/IniText.h"
#include "settings/ProfileRules.h"

#include <QFileInfo>
#include <QHash>

namespace {

// The names of the list file. A person reads it; the program reads it back.
const QString kLastStartSection = QStringLiteral("Последний старт");
const QString kFileKey = QStringLiteral("Файл");
const QString kReasonKey = QStringLiteral("Причина");
const QString kChangedKey = QStringLiteral("Изменён после старта");
const QString kKeptForGoodKey = QStringLiteral("Хранится всегда");
const QString kHashKey = QStringLiteral("Контрольная сумма");
const QString kConfigurationKey = QStringLiteral("Конфигурация");
const QString kAircraftFileKey = QStringLiteral("Файл конфигурации ЛА");
const QString kPlacementKey = QStringLiteral("Что поставлено");
const QString kYes = QStringLiteral("да");
const QString kNo = QStringLiteral("нет");

// A value on one line of the list that reads back as it was written.
QString ListValue(QString text) { return StoredValue(text.replace(u'\r', u' ').replace(u'\n', u' ')); }

} // namespace

QByteArray BackupList::Text() const
{
    QString text = tr("; Резервные копии, которые Hangarset сделал перед заменой файлов. Новые — внизу.") +
                   QStringLiteral("\r\n");
    for (const BackupRecord &record : records) {
        if (!record.listed)
            continue;
        text += u'[' + record.name + QStringLiteral("]\r\n");
        text += kFileKey + u'=' + ListValue(record.original) + QStringLiteral("\r\n");
        text += kReasonKey + u'=' + ListValue(record.reason) + QStringLiteral("\r\n");
        text += kChangedKey + u'=' + (record.changedSinceStart ? kYes : kNo) + QStringLiteral("\r\n");
        text += kKeptForGoodKey + u'=' + (record.keptForGood ? kYes : kNo) + QStringLiteral("\r\n");
        if (!record.fingerprint.isEmpty())
            text += kHashKey + u'=' + ListValue(QString::fromLatin1(record.fingerprint)) + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    if (!lastStart.file.isEmpty()) {
        text += u'[' + kLastStartSection + QStringLiteral("]\r\n");
        text += kFileKey + u'=' + ListValue(lastStart.file) + QStringLiteral("\r\n");
        if (!lastStart.placement.isEmpty()) {
            text += kConfigurationKey + u'=' + ListValue(lastStart.configuration) + QStringLiteral("\r\n");
            text += kAircraftFileKey + u'=' + ListValue(lastStart.aircraftFile) + QStringLiteral("\r\n");
            text += kPlacementKey + u'=' + ListValue(lastStart.placement) + QStringLiteral("\r\n");
        }
        text += kHashKey + u'=' + ListValue(QString::fromLatin1(lastStart.hash)) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

BackupList BackupList::Parse(const QByteArray &bytes)
{
    BackupList list;
    QHash<QString, qsizetype> recordAt;  // by section name, as written
    for (const IniEntry &entry : IniText(bytes).ReadableEntries()) {
        if (IniNamesMatch(entry.section, kLastStartSection)) {
            if (IniNamesMatch(entry.key, kFileKey))
                list.lastStart.file = entry.value;
            else if (IniNamesMatch(entry.key, kHashKey))
                list.lastStart.hash = entry.value.toLatin1();
            else if (IniNamesMatch(entry.key, kConfigurationKey))
                list.lastStart.configuration = entry.value;
            else if (IniNamesMatch(entry.key, kAircraftFileKey))
                list.lastStart.aircraftFile = entry.value;
            else if (IniNamesMatch(entry.key, kPlacementKey) && CopyName::Parse(entry.value, CopyName::kPlacementSuffix))
                list.lastStart.placement = entry.value;
            continue;
        }
        if (!recordAt.contains(entry.section)) {
            recordAt.insert(entry.section, list.records.size());
            BackupRecord named;
            named.name = entry.section;
            list.records.append(named);
        }
        BackupRecord &record = list.records[recordAt.value(entry.section)];
        if (IniNamesMatch(entry.key, kFileKey))
            record.original = entry.value;
        else if (IniNamesMatch(entry.key, kReasonKey))
            record.reason = entry.value;
        else if (IniNamesMatch(entry.key, kChangedKey))
            record.changedSinceStart = entry.value == kYes;
        else if (IniNamesMatch(entry.key, kKeptForGoodKey))
            record.keptForGood = entry.value == kYes;
        else if (IniNamesMatch(entry.key, kHashKey))
            record.fingerprint = entry.value.toLatin1();
    }
    list.records.removeIf([](const BackupRecord &record) {
        return HasLineBreakOrNul(record.original) || !QFileInfo(record.original).isAbsolute();
    });
    return list;
}
