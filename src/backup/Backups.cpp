#include "backup/Backups.h"

#include "backup/CopyName.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/FolderFiles.h"
#include "platform/Platform.h"
#include "platform/WriteLeftovers.h"
#include "settings/IniFile.h"
#include "settings/MgrSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

[[noreturn]] void FailBackup(const QString &file, const QString &reason)
{
    throw Exception(
        Backups::tr("Не удалось сделать резервную копию \"%1\", поэтому файл не заменён: %2").arg(file, reason));
}

[[noreturn]] void FailList(const QString &list, const QString &file, const QString &reason)
{
    throw Exception(Backups::tr("Не удалось записать список резервных копий \"%1\", поэтому \"%2\" не заменён: %3")
                        .arg(list, file, reason));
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

// A copy with the place its name gives it among the others.
struct NamedCopy {
    CopyName name;
    BackupRecord record;
    bool operator<(const NamedCopy &other) const { return name < other.name; }
};

// Whether a copy is one of file's copies. A copy the list does not name tells only the
// file name it copies, not the folder: it counts as a copy of every file of that name.
bool IsCopyOf(const BackupRecord &record, const QString &fullPath)
{
    return record.listed ? SameFullPath(record.original, fullPath)
                         : SameFullPath(record.original, NativePaths::FileNamePart(fullPath));
}

// The positions of file's copies in list order, oldest first.
QList<qsizetype> CopiesOf(const QList<BackupRecord> &records, const QString &fullPath)
{
    QList<qsizetype> copies;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (IsCopyOf(records[i], fullPath))
            copies.append(i);
    }
    return copies;
}

}  // namespace

Backups::Backups(const TIniFile &mgrIni, Platform &platform)
    : Backups(NativePaths::Join(NativePaths::DirectoryPart(mgrIni.FileName()), MgrSettings::kBackupFolderName),
              mgrIni.ReadInteger(MgrSettings::kManagerSection, MgrSettings::kBackupLimitKey, kDefaultLimit), platform)
{}

// At least the newest copy is always kept, whatever the setting says.
Backups::Backups(QString folder, int limit, Platform &platform)
    : folder_(std::move(folder)), limit_(std::max(limit, 1)), platform_(platform)
{}

QString Backups::PathOf(const BackupRecord &record) const { return NativePaths::Join(folder_, record.name); }

QList<BackupRecord> Backups::Records() const
{
    QList<BackupRecord> records = Load().records;
    std::reverse(records.begin(), records.end());
    for (BackupRecord &record : records)
        record.size = QFileInfo(PathOf(record)).size();
    return records;
}

LastStartRecord Backups::LastStart() const { return Load().lastStart; }

QString Backups::PlacedBytesPath(const LastStartRecord &last) const
{
    return last.placedBytes.isEmpty() ? QString() : NativePaths::Join(folder_, last.placedBytes);
}

Backups::StartCopy Backups::KeepBeforeStart(const QString &simulatorConfig, const QString &configurationName,
                                            const QString &placedSource)
{
    QString reason;
    auto placed = ReadFileBytes(placedSource, reason);
    if (!placed) {
        throw Exception(tr("Не удалось прочитать \"%1\", поэтому \"%2\" не заменён: %3")
                            .arg(placedSource, simulatorConfig, reason));
    }
    return KeepBeforeStart(simulatorConfig, configurationName, placedSource, std::move(*placed));
}

Backups::StartCopy Backups::KeepBeforeStart(const QString &simulatorConfig, const QString &configurationName,
                                            const QString &placedSource, QByteArray placed)
{
    StartCopy kept;
    kept.simulatorConfig_ = simulatorConfig;
    kept.list_ = Load();
    BackupList &list = kept.list_;
    kept.earlierStart_ = list.lastStart;
    // The fingerprint of the placed bytes is for the next start: RecordStart adds it, after
    // the launch.
    list.lastStart = {FullPath(simulatorConfig), {}, configurationName, FullPath(placedSource), {}};
    if (QFileInfo(simulatorConfig).isFile()) {
        const QByteArray bytes = ReadForBackup(simulatorConfig);
        const FingerprintedBytes fingerprinted(bytes);
        const LastStartRecord &earlier = kept.earlierStart_;
        const bool changedSinceStart = SameFullPath(earlier.simulatorConfig, list.lastStart.simulatorConfig) &&
                                       !fingerprinted.MayBe(earlier.fingerprint);
        kept.copied_ = Copy(list, simulatorConfig, fingerprinted,
                            tr("перед стартом конфигурации \"%1\"").arg(configurationName), changedSinceStart, true);
    }
    kept.placed_ = std::move(placed);
    return kept;
}

void Backups::RecordStart(const StartCopy &kept, bool placed)
{
    BackupList list = kept.list_;
    const LastStartRecord &earlier = kept.earlierStart_;
    // A file that was not replaced is still what the earlier start put there, or not.
    std::optional<Exception> placementFailure;
    if (!placed) {
        list.lastStart = earlier;
    } else {
        list.lastStart.fingerprint = Fingerprint(kept.placed_);
        // The placed bytes are kept for taking the simulator's changes back after a flight;
        // without them the list still records the copy, and the failure is reported after.
        try {
            // The file the last start kept holds its bytes, whose fingerprint the list has: it
            // is read to compare only when it may hold these.
            const bool mayHold = earlier.fingerprint.size() != list.lastStart.fingerprint.size() ||
                                 earlier.fingerprint == list.lastStart.fingerprint;
            list.lastStart.placedBytes =
                KeepPlacement(mayHold ? earlier.placedBytes : QString(), kept.simulatorConfig_, kept.placed_);
        } catch (const Exception &e) {
            placementFailure = e;
        }
    }
    const bool newPlacement = earlier.placedBytes != list.lastStart.placedBytes;
    if (!kept.copied_ && list.lastStart == earlier)
        return;
    const QStringList expired = Rotate(list, kept.simulatorConfig_, QString());
    // The folder is there unless the simulator's file was not (then no copy was made); a
    // folder that cannot be made shows as the reason the list was not written.
    QDir().mkpath(folder_);
    // The list is still flushed to the disk like every other file, although the copies are
    // in the folder already: a list whose rename reached the disk before its bytes may be
    // found empty or torn after a power cut. That would lose the reasons and marks of every
    // copy, not only of this start's, and with the mark "kept for good" gone, rotation
    // would in time remove the simulator's first copy: a copy would be lost after all.
    if (const auto error = Write(list)) {
        if (newPlacement)
            RemovePlacement(list.lastStart.placedBytes);  // no list names it
        const QList<qsizetype> copies = CopiesOf(list.records, FullPath(kept.simulatorConfig_));
        const QString copy = copies.isEmpty() ? QString() : PathOf(list.records[copies.last()]);
        throw Exception(copy.isEmpty()
                            ? tr("Не удалось записать список резервных копий \"%1\": %2").arg(ListPath(), *error)
                            : tr("Не удалось записать список резервных копий \"%1\": %2. Копия cfg MFS \"%3\" "
                                 "сохранена в папке резервных копий")
                                  .arg(ListPath(), *error, copy));
    }
    if (newPlacement)
        RemovePlacement(earlier.placedBytes);
    RemoveCopies(expired);
    if (placementFailure)
        throw *placementFailure;
}

QString Backups::KeepBeforeCreating(const QString &aircraftFile, const QString &configurationName)
{
    if (!QFileInfo(aircraftFile).isFile())
        return {};
    BackupList list = Load();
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
    BackupList list = Load();
    if (KeepInList(list, file, reason))
        Save(list, file);
}

QStringList Backups::KeepAll(const QList<ReadFile> &files, const QString &reason)
{
    if (files.isEmpty())
        return {};
    BackupList list = Load();
    // Each file's copies by the full path the list gives, or for a copy the list does not
    // name, by the file name its own name carries: a command of a thousand files looks
    // each up instead of going through every copy for each.
    const auto index = [](const QList<BackupRecord> &records) {
        QHash<QString, QList<qsizetype>> copies;
        for (qsizetype i = 0; i < records.size(); ++i)
            copies[(records[i].listed ? u'/' : u':') + FullPathKey(records[i].original)].append(i);
        return copies;
    };
    const auto copiesOf = [](const QHash<QString, QList<qsizetype>> &copies, const QString &fullPath) {
        QList<qsizetype> found = copies.value(u'/' + FullPathKey(fullPath));
        found += copies.value(u':' + FullPathKey(NativePaths::FileNamePart(fullPath)));
        std::sort(found.begin(), found.end());
        return found;
    };
    const QHash<QString, QList<qsizetype>> before = index(list.records);
    QSet<QString> takenNames;
    for (const BackupRecord &record : std::as_const(list.records))
        takenNames.insert(record.name);

    QStringList made;  // removed again when the command stops
    const auto removeMade = [&] {
        for (const QString &path : std::as_const(made))
            QFile::remove(path);
    };
    QStringList paths;
    QSet<qsizetype> becomeNewest;
    QList<BackupRecord> newest;
    const QDateTime now = QDateTime::currentDateTime();
    try {
        MakeFolder(files.first().file);
        if (const auto refusal = ReplaceRefusal(ListPath()))
            FailList(ListPath(), files.first().file, *refusal);
        for (const ReadFile &read : files) {
            const QString fullPath = FullPath(read.file);
            const QList<qsizetype> copies = copiesOf(before, fullPath);
            const FingerprintedBytes bytes(read.bytes);
            const auto same = std::find_if(copies.crbegin(), copies.crend(), [&](qsizetype i) {
                const QString path = PathOf(list.records[i]);
                return bytes.MayBe(list.records[i].fingerprint) && QFileInfo(path).size() == read.bytes.size() &&
                       ReadOwnFile(path) == read.bytes;
            });
            if (same != copies.crend()) {
                BackupRecord record = list.records[*same];
                paths.append(PathOf(record));
                if (record.listed && *same == copies.last())
                    continue;
                record.listed = true;
                record.original = fullPath;
                record.fingerprint = bytes.Value();
                becomeNewest.insert(*same);
                newest.append(record);
                continue;
            }
            CopyName name(QFileInfo(read.file).fileName(), now);
            while (takenNames.contains(name.Text()) || QFileInfo::exists(NativePaths::Join(folder_, name.Text())))
                ++name.number;
            BackupRecord record;
            record.name = name.Text();
            record.made = name.Made();
            record.original = fullPath;
            record.reason = reason;
            record.size = read.bytes.size();
            record.fingerprint = bytes.Value();
            try {
                platform_.CopyReadFileAtomically(read.file, read.bytes, PathOf(record));
            } catch (const Exception &e) {
                FailBackup(read.file, e.Message());
            }
            made.append(PathOf(record));
            takenNames.insert(record.name);
            paths.append(PathOf(record));
            newest.append(record);
        }
    } catch (...) {
        removeMade();
        throw;
    }

    QList<BackupRecord> records;
    records.reserve(list.records.size() + newest.size());
    for (qsizetype i = 0; i < list.records.size(); ++i) {
        if (!becomeNewest.contains(i))
            records.append(list.records[i]);
    }
    records += newest;
    list.records = std::move(records);
    // The copies beyond the limit, of each file kept now.
    const QHash<QString, QList<qsizetype>> after = index(list.records);
    QSet<QString> expired;
    for (const ReadFile &read : files) {
        QList<qsizetype> rotating = copiesOf(after, FullPath(read.file));
        rotating.removeIf([&](qsizetype i) { return list.records[i].keptForGood; });
        for (qsizetype i = 0; i + limit_ < rotating.size(); ++i)
            expired.insert(list.records[rotating[i]].name);
    }
    list.records.removeIf([&](const BackupRecord &record) { return expired.contains(record.name); });
    if (const auto error = Write(list)) {
        removeMade();
        FailList(ListPath(), files.first().file, *error);
    }
    RemoveCopies(QStringList(expired.cbegin(), expired.cend()));
    return paths;
}

void Backups::KeepBeforeRemoving(const QString &file, const QString &reason)
{
    if (!QFileInfo(file).isFile())
        return;
    BackupList list = Load();
    KeepInList(list, file, reason);
    const QList<qsizetype> copies = CopiesOf(list.records, FullPath(file));
    if (!copies.isEmpty())
        list.records[copies.last()].keptForGood = true;
    Save(list, file);
}

void Backups::Restore(const BackupRecord &chosen)
{
    BackupList list = Load();
    const auto found = std::find_if(list.records.cbegin(), list.records.cend(),
                                    [&](const BackupRecord &record) { return record.name == chosen.name; });
    const QString copyPath = PathOf(chosen);
    if (found == list.records.cend()) {
        throw Exception(
            tr("Не удалось восстановить \"%1\": резервной копии \"%2\" больше нет").arg(chosen.original, copyPath));
    }
    const BackupRecord copy = *found;
    if (!copy.listed) {
        throw Exception(tr("Не удалось восстановить копию \"%1\": её нет в списке копий \"%2\", поэтому неизвестно, "
                           "в какой папке лежал \"%3\"")
                            .arg(copyPath, ListPath(), copy.original));
    }
    // A record edited by hand may name a file of the folder itself: its copies and list are
    // never overwritten by a restore.
    if (SameFullPath(FullPath(NativePaths::DirectoryPart(copy.original)), FullPath(folder_))) {
        throw Exception(tr("Не удалось восстановить \"%1\": этот файл лежит в папке резервных копий \"%2\"")
                            .arg(copy.original, folder_));
    }
    QString reason;
    const auto bytes = ReadFileBytes(copyPath, reason);
    if (!bytes)
        throw Exception(tr("Не удалось восстановить \"%1\" из копии \"%2\": %3").arg(copy.original, copyPath, reason));

    bool listChanged = KeepInList(list, copy.original, tr("перед восстановлением копии от %1").arg(copy.made));
    // What a restore puts in place is what the next start compares the file with.
    const QString placement = list.lastStart.placedBytes;
    listChanged |= PlacedByCommand(list, copy.original, *bytes);
    if (listChanged)
        Save(list, copy.original, copy.name);
    if (placement != list.lastStart.placedBytes)
        RemovePlacement(placement);
    platform_.CopyReadFileAtomically(copyPath, *bytes, copy.original);
}

void Backups::FileRenamed(const QString &oldPath, const QString &newPath)
{
    BackupList list = Load();
    const QString from = FullPath(oldPath), to = FullPath(newPath);
    bool listChanged = false;
    for (BackupRecord &record : list.records) {
        if (record.listed && SameFullPath(record.original, from)) {
            record.original = to;
            listChanged = true;
        }
    }
    if (SameFullPath(list.lastStart.simulatorConfig, from)) {
        list.lastStart.simulatorConfig = to;
        listChanged = true;
    }
    if (SameFullPath(list.lastStart.aircraftFile, from)) {
        list.lastStart.aircraftFile = to;
        listChanged = true;
    }
    if (!listChanged)
        return;
    if (const auto error = Write(list)) {
        throw Exception(tr("Не удалось записать в список резервных копий \"%1\" новое имя файла \"%2\": %3")
                            .arg(ListPath(), newPath, *error));
    }
}

void Backups::StartedConfigurationRenamed(const QString &newName)
{
    BackupList list = Load();
    if (list.lastStart.placedBytes.isEmpty() || list.lastStart.configuration == newName)
        return;
    list.lastStart.configuration = newName;
    SaveLastStart(list, list.lastStart.placedBytes);
}

void Backups::ForgetStartedConfiguration()
{
    BackupList list = Load();
    const QString placement = list.lastStart.placedBytes;
    if (placement.isEmpty())
        return;
    list.lastStart = {list.lastStart.simulatorConfig, list.lastStart.fingerprint, {}, {}, {}};
    SaveLastStart(list, placement);
}

void Backups::FileWritten(const QString &file)
{
    BackupList list = Load();
    if (!SameFullPath(list.lastStart.simulatorConfig, FullPath(file)))
        return;
    const QString placement = list.lastStart.placedBytes;
    // A file that cannot be read now is no longer what the record says, whatever it holds.
    const QByteArray bytes = ReadOwnFile(file).value_or(QByteArray());
    if (PlacedByCommand(list, file, bytes))
        SaveLastStart(list, placement);
}

bool Backups::PlacedByCommand(BackupList &list, const QString &file, const QByteArray &bytes)
{
    if (!SameFullPath(list.lastStart.simulatorConfig, FullPath(file)))
        return false;
    // It is no configuration's: what the start put there is forgotten.
    const LastStartRecord placed{list.lastStart.simulatorConfig, Fingerprint(bytes), {}, {}, {}};
    if (list.lastStart == placed)
        return false;
    list.lastStart = placed;
    return true;
}

void Backups::SaveLastStart(const BackupList &list, const QString &placementBefore) const
{
    if (const auto error = Write(list))
        throw Exception(tr("Не удалось записать список резервных копий \"%1\": %2").arg(ListPath(), *error));
    if (placementBefore != list.lastStart.placedBytes)
        RemovePlacement(placementBefore);
}

bool Backups::KeepInList(BackupList &list, const QString &file, const QString &reason)
{
    if (!QFileInfo(file).isFile())
        return false;
    const QByteArray bytes = ReadForBackup(file);
    return Copy(list, file, FingerprintedBytes(bytes), reason, false, false);
}

bool Backups::Copy(BackupList &list, const QString &file, const FingerprintedBytes &bytes, const QString &reason,
                   bool changed, bool simulatorFile)
{
    const QString fullPath = FullPath(file);
    const QList<qsizetype> copies = CopiesOf(list.records, fullPath);
    // A copy that holds the same bytes stands for the file and becomes its newest, so that
    // rotation keeps it as the copy of what the next replacement replaces. Only a copy that
    // may hold them is read to compare.
    for (auto i = copies.crbegin(); i != copies.crend(); ++i) {
        BackupRecord &same = list.records[*i];
        if (!bytes.MayBe(same.fingerprint) || QFileInfo(PathOf(same)).size() != bytes.Bytes().size() ||
            ReadOwnFile(PathOf(same)) != bytes.Bytes()) {
            continue;
        }
        if (same.listed && *i == copies.last())
            return false;
        BackupRecord newest = same;
        newest.listed = true;
        newest.original = fullPath;
        newest.fingerprint = bytes.Value();
        list.records.remove(*i);
        list.records.append(newest);
        return true;
    }

    MakeFolder(file);
    // A copy that no list would name is not made: the list must take it first.
    if (const auto refusal = ReplaceRefusal(ListPath()))
        FailList(ListPath(), file, *refusal);
    BackupRecord record;
    const QDateTime now = QDateTime::currentDateTime();
    const CopyName name = NewName(list, file, now);
    record.name = name.Text();
    record.made = name.Made();
    record.original = fullPath;
    record.reason = reason;
    record.size = bytes.Bytes().size();
    record.changedSinceStart = changed;
    record.keptForGood = simulatorFile && copies.isEmpty();
    record.fingerprint = bytes.Value();
    try {
        platform_.CopyReadFileAtomically(file, bytes.Bytes(), PathOf(record));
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

QString Backups::KeepPlacement(const QString &previous, const QString &simulatorConfig, const QByteArray &placed) const
{
    if (!previous.isEmpty() && ReadOwnFile(NativePaths::Join(folder_, previous)) == placed)
        return previous;
    MakeFolder(simulatorConfig);
    CopyName name(NativePaths::FileNamePart(simulatorConfig), QDateTime::currentDateTime(), 1,
                  CopyName::kPlacementSuffix);
    while (QFileInfo::exists(NativePaths::Join(folder_, name.Text())))
        ++name.number;
    if (const auto error = WriteFileAtomically(NativePaths::Join(folder_, name.Text()), placed))
        FailBackup(simulatorConfig, error.value());
    return name.Text();
}

// Only a file of the form the program gives the placed bytes: a list edited by hand may
// name anything.
void Backups::RemovePlacement(const QString &name) const
{
    if (CopyName::Parse(name, CopyName::kPlacementSuffix))
        QFile::remove(NativePaths::Join(folder_, name));
}

CopyName Backups::NewName(const BackupList &list, const QString &file, const QDateTime &made) const
{
    CopyName name(QFileInfo(file).fileName(), made);
    for (;; ++name.number) {
        const QString text = name.Text();
        if (!QFileInfo::exists(NativePaths::Join(folder_, text)) &&
            std::none_of(list.records.begin(), list.records.end(),
                         [&](const BackupRecord &record) { return record.name == text; }))
            return name;
    }
}

BackupList Backups::Load() const
{
    // The copies: the folder's files with the names the program gives them. Links are not
    // files the program made. Their sizes are left to Records(): a start asks the folder
    // only about a copy whose fingerprint may be its file's.
    QHash<QString, NamedCopy> inFolder;
    for (const QString &name : FileNamesIn(folder_)) {
        if (auto copyName = CopyName::Parse(name)) {
            BackupRecord record;
            record.name = name;
            record.made = copyName->Made();
            record.original = copyName->fileName;
            record.listed = false;
            inFolder.insert(name, {*copyName, record});
        }
    }

    // What the list adds to the copies it names, in its order; records of anything else
    // are ignored.
    BackupList list;
    QList<NamedCopy> listed;
    if (const auto bytes = ReadOwnFile(ListPath())) {
        BackupList read = BackupList::Parse(*bytes);
        list.lastStart = read.lastStart;
        for (const BackupRecord &said : std::as_const(read.records)) {
            const auto copy = inFolder.constFind(said.name);
            if (copy == inFolder.cend())
                continue;
            NamedCopy &named = listed.emplace_back(*copy);
            named.record.original = said.original;
            named.record.reason = said.reason;
            named.record.changedSinceStart = said.changedSinceStart;
            named.record.keptForGood = said.keptForGood;
            named.record.fingerprint = said.fingerprint;
        }
    }
    for (const NamedCopy &copy : std::as_const(listed))
        inFolder.remove(copy.record.name);
    QList<NamedCopy> unlisted(inFolder.cbegin(), inFolder.cend());
    std::sort(unlisted.begin(), unlisted.end());

    // The copies the list does not name take their places by the times in their names.
    // Most copies are of one or two files: each path is made full once.
    QHash<QString, QString> fullPaths;
    auto next = unlisted.cbegin();
    for (NamedCopy &copy : listed) {
        for (; next != unlisted.cend() && *next < copy; ++next)
            list.records.append(next->record);
        copy.record.listed = true;
        auto full = fullPaths.constFind(copy.record.original);
        if (full == fullPaths.cend())
            full = fullPaths.insert(copy.record.original, FullPath(copy.record.original));
        copy.record.original = *full;
        list.records.append(copy.record);
    }
    for (; next != unlisted.cend(); ++next)
        list.records.append(next->record);
    return list;
}

// Writes the list with the copies of file beyond the limit left out, then deletes those
// copies; spare is never deleted.
void Backups::Save(BackupList &list, const QString &file, const QString &spare) const
{
    const QStringList expired = Rotate(list, file, spare);
    MakeFolder(file);
    if (const auto error = Write(list))
        FailList(ListPath(), file, *error);
    RemoveCopies(expired);
}

QStringList Backups::Rotate(BackupList &list, const QString &file, const QString &spare) const
{
    QList<qsizetype> rotating = CopiesOf(list.records, FullPath(file));
    rotating.removeIf([&](qsizetype i) { return list.records[i].keptForGood || list.records[i].name == spare; });
    QStringList expired;
    for (qsizetype i = 0; i + limit_ < rotating.size(); ++i)
        expired.append(list.records[rotating[i]].name);
    list.records.removeIf([&](const BackupRecord &record) { return expired.contains(record.name); });
    return expired;
}

void Backups::RemoveCopies(const QStringList &names) const
{
    for (const QString &name : names)
        QFile::remove(NativePaths::Join(folder_, name));
}

std::optional<QString> Backups::Write(const BackupList &list) const
{
    // A killed copy's temporary file has a name no later copy will have: only a write of the
    // list, which follows every copy and placement, removes it.
    RemoveWriteLeftoversIn(folder_, [](const QString &target) {
        return CopyName::Parse(target).has_value() || CopyName::Parse(target, CopyName::kPlacementSuffix).has_value();
    });
    return WriteFileAtomically(ListPath(), list.Text());
}
