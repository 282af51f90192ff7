#include "backup/Backups.h"

#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "settings/Exception.h"
#include "settings/IniFile.h"
#include "settings/MgrSettings.h"

#include <QDir>
#include <bit>
#include <cstring>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// The names of the list file. A person reads it; the program reads it back.
const QString kLastStartSection = QStringLiteral("Последний старт");
const QString kMadeKey = QStringLiteral("Создана");
const QString kFileKey = QStringLiteral("Файл");
const QString kReasonKey = QStringLiteral("Причина");
const QString kSizeKey = QStringLiteral("Размер");
const QString kChangedKey = QStringLiteral("Изменён после старта");
const QString kKeptForGoodKey = QStringLiteral("Хранится всегда");
const QString kHashKey = QStringLiteral("Контрольная сумма");
const QString kYes = QStringLiteral("да");
const QString kNo = QStringLiteral("нет");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

constexpr std::uint64_t kMultiplier = 0x517CC1B727220A95ull;

// One step of a fingerprint: for a given word a bijection of the running value, and for a
// given running value an injection of the word.
std::uint64_t Step(std::uint64_t hash, const char *bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return (std::rotl(hash, 5) ^ word) * kMultiplier;
}

// A bijection that spreads every bit of a lane over the whole value.
std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    return x ^ (x >> 29);
}

// A 128-bit fingerprint of a file's bytes (32 hex digits), to tell whether the simulator's
// file is still what a start put there and whether a file can equal its newest copy. Not
// cryptographic, but at the speed of reading the bytes: four lanes take every fourth word,
// so their multiplications overlap. Each output half is a bijection of each lane's final
// value for the others fixed, so two files of one size that differ in a single 8-byte word
// always differ here.
QByteArray Fingerprint(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    std::uint64_t lanes[4] = {0x9E3779B97F4A7C15ull ^ std::uint64_t(size), 0xC2B2AE3D27D4EB4Full,
                              0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        lanes[0] = Step(lanes[0], data + i);
        lanes[1] = Step(lanes[1], data + i + 8);
        lanes[2] = Step(lanes[2], data + i + 16);
        lanes[3] = Step(lanes[3], data + i + 24);
    }
    int lane = 0;
    for (; i + 8 <= size; i += 8, ++lane)
        lanes[lane] = Step(lanes[lane], data + i);
    char tail[8] = {};
    std::memcpy(tail, data + i, std::size_t(size - i));
    lanes[lane] = Step(lanes[lane], tail);

    const std::uint64_t m0 = Mix(lanes[0]), m1 = Mix(lanes[1]), m2 = Mix(lanes[2]), m3 = Mix(lanes[3]);
    const std::uint64_t high = m0 ^ std::rotl(m1, 17) ^ std::rotl(m2, 31) ^ std::rotl(m3, 47);
    const std::uint64_t low = std::rotl(m0, 7) ^ m1 ^ std::rotl(m2, 23) ^ std::rotl(m3, 41);
    return QByteArray::number(quint64(high), 16).rightJustified(16, '0') +
           QByteArray::number(quint64(low), 16).rightJustified(16, '0');
}

// The 64-bit fingerprint (16 hex digits) that lists of earlier versions hold.
QByteArray EarlierFingerprint(const QByteArray &bytes)
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ std::uint64_t(bytes.size());
    const char *data = bytes.constData();
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8)
        hash = Step(hash, data + i);
    char tail[8] = {};
    std::memcpy(tail, data + i, std::size_t(bytes.size() - i));
    hash = Step(hash, tail);
    hash ^= hash >> 33;
    return QByteArray::number(quint64(hash), 16).rightJustified(16, '0');
}

// Whether a recorded fingerprint is that of bytes (whose fingerprint is given); nothing
// when none was recorded. One of an earlier version is compared with its own kind.
std::optional<bool> Fingerprinted(const QByteArray &recorded, const QByteArray &bytes, const QByteArray &fingerprint)
{
    if (recorded.isEmpty())
        return std::nullopt;
    if (recorded.size() == fingerprint.size())
        return recorded == fingerprint;
    return recorded == EarlierFingerprint(bytes);
}

[[noreturn]] void FailBackup(const QString &file, const QString &reason)
{
    throw Exception(Backups::tr("Не удалось сделать резервную копию \"%1\", поэтому файл не заменён: %2").arg(file, reason));
}

// The bytes of a file about to be kept.
QByteArray ReadForBackup(const QString &file)
{
    QString reason;
    auto bytes = ReadFileBytes(file, reason);
    if (!bytes)
        FailBackup(file, reason);
    return *bytes;
}

// The bytes of a file of the backup folder, nothing when it cannot be read.
std::optional<QByteArray> ReadOwnFile(const QString &path)
{
    QString ignored;
    return ReadFileBytes(path, ignored);
}

// A value on one line of the list, whatever the text.
QString OneLine(QString text) { return text.replace(u'\r', u' ').replace(u'\n', u' '); }

} // namespace

Backups::Backups(const TIniFile &mgrIni, Platform &platform)
    : Backups(NativePaths::Join(NativePaths::DirectoryPart(mgrIni.FileName()), MgrSettings::kBackupFolderName),
              mgrIni.ReadInteger(MgrSettings::kManagerSection, MgrSettings::kBackupLimitKey, kDefaultLimit), platform)
{
}

// At least the newest copy is always kept, whatever the setting says.
Backups::Backups(QString folder, int limit, Platform &platform)
    : folder_(std::move(folder)), limit_(std::max(limit, 1)), platform_(platform)
{
}

QString Backups::PathOf(const BackupRecord &record) const { return NativePaths::Join(folder_, record.name); }

QList<BackupRecord> Backups::Records() const
{
    QList<BackupRecord> records;
    for (const BackupRecord &record : Load().records) {
        if (QFileInfo(PathOf(record)).isFile())
            records.prepend(record);
    }
    return records;
}

QByteArray Backups::KeepBeforeStart(const QString &simulatorConfig, const QString &configurationName,
                                    const QString &placedSource)
{
    QString reason;
    const auto placed = ReadFileBytes(placedSource, reason);
    if (!placed) {
        throw Exception(tr("Не удалось прочитать \"%1\", поэтому \"%2\" не заменён: %3")
                            .arg(placedSource, simulatorConfig, reason));
    }
    List list = Load();
    const LastStart lastStart = list.lastStart;
    list.lastStart = {FullPath(simulatorConfig), Fingerprint(*placed)};
    bool listChanged = lastStart.file != list.lastStart.file || lastStart.hash != list.lastStart.hash;

    if (QFileInfo(simulatorConfig).isFile()) {
        const QByteArray bytes = ReadForBackup(simulatorConfig);
        const QByteArray fingerprint = Fingerprint(bytes);
        const bool changedSinceStart = SameFullPath(lastStart.file, list.lastStart.file) &&
                                       !Fingerprinted(lastStart.hash, bytes, fingerprint).value_or(true);
        listChanged |= Copy(list, simulatorConfig, bytes, fingerprint,
                            tr("перед стартом конфигурации \"%1\"").arg(configurationName), changedSinceStart, true);
    }
    if (listChanged)
        Save(list, simulatorConfig);
    return *placed;
}

QString Backups::KeepBeforeCreating(const QString &aircraftFile, const QString &configurationName)
{
    if (!QFileInfo(aircraftFile).isFile())
        return {};
    List list = Load();
    if (KeepInList(list, aircraftFile, tr("перед созданием конфигурации \"%1\"").arg(configurationName)))
        Save(list, aircraftFile);
    const QString fullPath = FullPath(aircraftFile);
    const auto newest = std::find_if(list.records.rbegin(), list.records.rend(), [&](const BackupRecord &record) {
        return SameFullPath(record.original, fullPath);
    });
    // No record only when the file vanished after it was looked at: nothing to put back.
    return newest == list.records.rend() ? QString() : PathOf(*newest);
}

void Backups::Keep(const QString &file, const QString &reason)
{
    List list = Load();
    if (KeepInList(list, file, reason))
        Save(list, file);
}

void Backups::KeepBeforeRemoving(const QString &file, const QString &reason)
{
    if (!QFileInfo(file).isFile())
        return;
    List list = Load();
    KeepInList(list, file, reason);
    const QString fullPath = FullPath(file);
    for (auto record = list.records.rbegin(); record != list.records.rend(); ++record) {
        if (SameFullPath(record->original, fullPath)) {
            record->keptForGood = true;
            break;
        }
    }
    Save(list, file);
}

void Backups::Restore(const BackupRecord &record)
{
    const QString copy = PathOf(record);
    if (!QFileInfo(copy).isFile()) {
        throw Exception(tr("Не удалось восстановить \"%1\": резервной копии \"%2\" больше нет")
                            .arg(record.original, copy));
    }
    List list = Load();
    const QString reason = tr("перед восстановлением копии от %1").arg(record.made);
    if (KeepInList(list, record.original, reason))
        Save(list, record.original, record.name);
    platform_.CopyFileAtomically(copy, record.original);
}

bool Backups::KeepInList(List &list, const QString &file, const QString &reason)
{
    if (!QFileInfo(file).isFile())
        return false;
    const QByteArray bytes = ReadForBackup(file);
    return Copy(list, file, bytes, Fingerprint(bytes), reason, false, false);
}

bool Backups::Copy(List &list, const QString &file, const QByteArray &bytes, const QByteArray &fingerprint,
                   const QString &reason, bool changed, bool simulatorFile)
{
    const QString fullPath = FullPath(file);
    const BackupRecord *newest = nullptr;
    bool oneKeptForGood = false;
    for (const BackupRecord &record : list.records) {
        if (SameFullPath(record.original, fullPath)) {
            newest = &record;
            oneKeptForGood |= record.keptForGood;
        }
    }
    // Only a copy that may hold the same bytes is read to compare.
    const bool maySame = newest && newest->size == bytes.size() &&
                         Fingerprinted(newest->fingerprint, bytes, fingerprint).value_or(true);
    if (maySame && ReadOwnFile(PathOf(*newest)) == bytes)
        return false;

    MakeFolder(file);
    BackupRecord record;
    const QDateTime now = QDateTime::currentDateTime();
    record.made = now.toString(kTimeFormat);
    record.name = NewName(list, file, now);
    record.original = fullPath;
    record.reason = reason;
    record.size = bytes.size();
    record.changedSinceStart = changed;
    record.keptForGood = simulatorFile && !oneKeptForGood;
    record.fingerprint = fingerprint;
    try {
        platform_.CopyReadFileAtomically(file, bytes, PathOf(record));
    } catch (const Exception &e) {
        FailBackup(file, e.Message());
    }
    list.records.append(record);
    return true;
}

void Backups::MakeFolder(const QString &file) const
{
    if (!QDir().mkpath(folder_))
        FailBackup(file, tr("не удалось создать папку \"%1\"").arg(folder_));
}

QString Backups::NewName(const List &list, const QString &file, const QDateTime &made) const
{
    const QString base = QFileInfo(file).fileName() + u'.' + made.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss-zzz"));
    QString name = base + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(NativePaths::Join(folder_, name)) ||
                    std::any_of(list.records.begin(), list.records.end(),
                                [&](const BackupRecord &record) { return record.name == name; });
         ++n) {
        name = base + QStringLiteral("-%1.bak").arg(n);
    }
    return name;
}

Backups::List Backups::Load() const
{
    List list;
    const auto bytes = ReadOwnFile(NativePaths::Join(folder_, kListName));
    if (!bytes)
        return list;
    bool inLastStart = false;
    BackupRecord *record = nullptr;
    const QString text = QString::fromUtf8(*bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            const QStringView name = line.sliced(1, line.size() - 2);
            inLastStart = name == kLastStartSection;
            record = nullptr;
            if (!inLastStart) {
                list.records.append(BackupRecord{});
                record = &list.records.last();
                record->name = name.toString();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringView key = line.first(equals);
        const QString value = line.sliced(equals + 1).toString();
        if (inLastStart) {
            if (key == kFileKey)
                list.lastStart.file = value;
            else if (key == kHashKey)
                list.lastStart.hash = value.toLatin1();
        } else if (record) {
            if (key == kMadeKey)
                record->made = value;  // kept as text: turning times to and from local time is slow
            else if (key == kFileKey)
                record->original = value;
            else if (key == kReasonKey)
                record->reason = value;
            else if (key == kSizeKey)
                record->size = value.toLongLong();
            else if (key == kChangedKey)
                record->changedSinceStart = value == kYes;
            else if (key == kKeptForGoodKey)
                record->keptForGood = value == kYes;
            else if (key == kHashKey)
                record->fingerprint = value.toLatin1();
        }
    }
    return list;
}

// Writes the list with the copies of file beyond the limit left out, then deletes those
// copies; spare is never deleted.
void Backups::Save(List &list, const QString &file, const QString &spare) const
{
    const QString fullPath = FullPath(file);
    QList<qsizetype> rotating;
    for (qsizetype i = 0; i < list.records.size(); ++i) {
        const BackupRecord &record = list.records[i];
        if (SameFullPath(record.original, fullPath) && !record.keptForGood && record.name != spare)
            rotating.append(i);
    }
    QStringList expired;
    for (qsizetype i = 0; i + limit_ < rotating.size(); ++i)
        expired.append(list.records[rotating[i]].name);
    list.records.removeIf([&](const BackupRecord &record) { return expired.contains(record.name); });

    QString text = tr("; Резервные копии, которые Hangarset сделал перед заменой файлов. Новые — внизу.") +
                   QStringLiteral("\r\n");
    for (const BackupRecord &record : list.records) {
        text += u'[' + record.name + QStringLiteral("]\r\n");
        text += kMadeKey + u'=' + OneLine(record.made) + QStringLiteral("\r\n");
        text += kFileKey + u'=' + OneLine(record.original) + QStringLiteral("\r\n");
        text += kReasonKey + u'=' + OneLine(record.reason) + QStringLiteral("\r\n");
        text += kSizeKey + u'=' + QString::number(record.size) + QStringLiteral("\r\n");
        text += kChangedKey + u'=' + (record.changedSinceStart ? kYes : kNo) + QStringLiteral("\r\n");
        text += kKeptForGoodKey + u'=' + (record.keptForGood ? kYes : kNo) + QStringLiteral("\r\n");
        if (!record.fingerprint.isEmpty())
            text += kHashKey + u'=' + QString::fromLatin1(record.fingerprint) + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    if (!list.lastStart.file.isEmpty()) {
        text += u'[' + kLastStartSection + QStringLiteral("]\r\n");
        text += kFileKey + u'=' + OneLine(list.lastStart.file) + QStringLiteral("\r\n");
        text += kHashKey + u'=' + QString::fromLatin1(list.lastStart.hash) + QStringLiteral("\r\n");
    }
    const QString listPath = NativePaths::Join(folder_, kListName);
    MakeFolder(file);
    if (const auto error = WriteFileAtomically(listPath, text.toUtf8())) {
        throw Exception(tr("Не удалось записать список резервных копий \"%1\", поэтому \"%2\" не заменён: %3")
                            .arg(listPath, file, *error));
    }
    for (const QString &name : expired)
        QFile::remove(NativePaths::Join(folder_, name));
}
