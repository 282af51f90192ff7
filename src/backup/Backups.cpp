#include "backup/Backups.h"

#include "backup/CopyName.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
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

}  // namespace

// At least the newest copy is always kept, whatever the setting says.
Backups::Backups(QString folder, int limit, Platform &platform)
    : folder_(std::move(folder), platform), limit_(std::max(limit, 1)), platform_(platform)
{}

QString Backups::PathOf(const BackupRecord &record) const { return folder_.PathOf(record.name); }

QList<BackupRecord> Backups::Records() const
{
    QList<BackupRecord> records = folder_.Load().records;
    std::reverse(records.begin(), records.end());
    for (BackupRecord &record : records)
        record.size = QFileInfo(PathOf(record)).size();
    return records;
}

LastStartRecord Backups::LastStart() const { return folder_.Load().lastStart; }

QString Backups::PlacedBytesPath(const LastStartRecord &last) const
{
    return last.placedBytes.isEmpty() ? QString() : folder_.PathOf(last.placedBytes);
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
    kept.list_ = folder_.Load();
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
        kept.copied_ =
            Copy(list, simulatorConfig, fingerprinted, tr("перед стартом конфигурации \"%1\"").arg(configurationName),
                 {.changedSinceStart = changedSinceStart, .simulatorFile = true});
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
    const QStringList expired = BackupFolder::Rotate(list, {FullPath(kept.simulatorConfig_)}, limit_);
    // The folder is there unless the simulator's file was not (then no copy was made); a
    // folder that cannot be made shows as the reason the list was not written.
    QDir().mkpath(folder_.Path());
    // The list is still flushed to the disk like every other file, although the copies are
    // in the folder already: a list whose rename reached the disk before its bytes may be
    // found empty or torn after a power cut. That would lose the reasons and marks of every
    // copy, not only of this start's, and with the mark "kept for good" gone, rotation
    // would in time remove the simulator's first copy: a copy would be lost after all.
    if (const auto error = folder_.Write(list)) {
        if (newPlacement)
            folder_.RemovePlacedBytes(list.lastStart.placedBytes);  // no list names it
        const QList<qsizetype> copies = BackupFolder::CopiesOf(list.records, FullPath(kept.simulatorConfig_));
        const QString copy = copies.isEmpty() ? QString() : PathOf(list.records[copies.last()]);
        throw Exception(
            copy.isEmpty() ? tr("Не удалось записать список резервных копий \"%1\": %2").arg(folder_.ListPath(), *error)
                           : tr("Не удалось записать список резервных копий \"%1\": %2. Копия cfg MFS \"%3\" "
                                "сохранена в папке резервных копий")
                                 .arg(folder_.ListPath(), *error, copy));
    }
    if (newPlacement)
        folder_.RemovePlacedBytes(earlier.placedBytes);
    folder_.RemoveCopies(expired);
    if (placementFailure)
        throw *placementFailure;
}

QString Backups::KeepBeforeCreating(const QString &aircraftFile, const QString &configurationName)
{
    if (!QFileInfo(aircraftFile).isFile())
        return {};
    BackupList list = folder_.Load();
    if (KeepInList(list, aircraftFile, tr("перед созданием конфигурации \"%1\"").arg(configurationName), {}))
        Save(list, aircraftFile);
    const QString fullPath = FullPath(aircraftFile);
    const auto newest = std::find_if(list.records.rbegin(), list.records.rend(), [&](const BackupRecord &record) {
        return SameFullPath(record.original, fullPath);
    });
    // No record only when the file vanished after it was looked at: nothing to put back.
    return newest == list.records.rend() ? QString() : PathOf(*newest);
}

void Backups::Keep(const QString &file, const QString &reason, Kind kind)
{
    BackupList list = folder_.Load();
    if (KeepInList(list, file, reason, {.simulatorFile = kind == Kind::SimulatorFile}))
        Save(list, file);
}

QStringList Backups::KeepAll(const QList<ReadFile> &files, const QString &reason)
{
    if (files.isEmpty())
        return {};
    BackupList list = folder_.Load();
    // A command of a thousand files looks each up instead of going through every copy for each.
    const BackupFolder::CopyIndex before(list.records);
    QSet<QString> takenNames = BackupFolder::NamesOf(list);

    // The names of the copies made now, removed again when the command stops.
    QStringList made;
    // The copies to make, each with the file it copies and its name, in the order of files.
    FileGroup newCopies;
    QStringList stagedFiles, stagedNames;
    QStringList fullPaths;
    QStringList paths;
    QSet<qsizetype> becomeNewest;
    QList<BackupRecord> newest;
    const QDateTime now = QDateTime::currentDateTime();
    try {
        MakeFolder(files.first().file);
        if (const auto refusal = ReplaceRefusal(folder_.ListPath()))
            FailList(folder_.ListPath(), files.first().file, *refusal);
        for (const ReadFile &read : files) {
            const QString &fullPath = fullPaths.emplace_back(FullPath(read.file));
            const QList<qsizetype> copies = before.CopiesOf(fullPath);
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
            const CopyName name = folder_.NewName(CopyName(QFileInfo(read.file).fileName(), now), takenNames);
            BackupRecord record;
            record.name = name.Text();
            record.made = name.Made();
            record.original = fullPath;
            record.reason = reason;
            record.size = read.bytes.size();
            record.fingerprint = bytes.Value();
            record.keptForGood = read.simulatorFile && copies.isEmpty();
            // A name of its own, which no earlier write had: nothing of one to look for beside
            // it, where a look at each copy would list the whole folder again (the write of the
            // list clears the folder of killed copies' leftovers).
            if (const auto error = newCopies.Stage(PathOf(record), read.bytes))
                FailBackup(read.file, *error);
            stagedFiles.append(read.file);
            stagedNames.append(record.name);
            takenNames.insert(record.name);
            paths.append(PathOf(record));
            newest.append(record);
        }
        // Every copy on the disk with one flush; the write of the list then flushes the
        // folder, and with it the copies' names.
        if (const auto failure = newCopies.Flush())
            FailBackup(stagedFiles[failure->index], failure->reason);
        for (qsizetype i = 0; i < newCopies.Size(); ++i) {
            if (const auto error = newCopies.Place(i))
                FailBackup(stagedFiles[i], *error);
            made.append(stagedNames[i]);
        }
    } catch (...) {
        folder_.RemoveCopies(made);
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
    const QStringList expired = BackupFolder::Rotate(list, fullPaths, limit_);
    if (const auto error = folder_.Write(list)) {
        folder_.RemoveCopies(made);
        FailList(folder_.ListPath(), files.first().file, *error);
    }
    folder_.RemoveCopies(expired);
    return paths;
}

void Backups::KeepBeforeRemoving(const QString &file, const QString &reason)
{
    if (!QFileInfo(file).isFile())
        return;
    BackupList list = folder_.Load();
    KeepInList(list, file, reason, {});
    const QList<qsizetype> copies = BackupFolder::CopiesOf(list.records, FullPath(file));
    if (!copies.isEmpty())
        list.records[copies.last()].keptForGood = true;
    Save(list, file);
}

void Backups::Restore(const BackupRecord &chosen)
{
    BackupList list = folder_.Load();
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
                            .arg(copyPath, folder_.ListPath(), copy.original));
    }
    // A record edited by hand may name a file of the folder itself: its copies and list are
    // never overwritten by a restore.
    if (SameFullPath(FullPath(NativePaths::DirectoryPart(copy.original)), FullPath(folder_.Path()))) {
        throw Exception(tr("Не удалось восстановить \"%1\": этот файл лежит в папке резервных копий \"%2\"")
                            .arg(copy.original, folder_.Path()));
    }
    QString reason;
    const auto bytes = ReadFileBytes(copyPath, reason);
    if (!bytes)
        throw Exception(tr("Не удалось восстановить \"%1\" из копии \"%2\": %3").arg(copy.original, copyPath, reason));

    bool listChanged = KeepInList(list, copy.original, tr("перед восстановлением копии от %1").arg(copy.made), {});
    // What a restore puts in place is what the next start compares the file with.
    const QString placement = list.lastStart.placedBytes;
    listChanged |= PlacedByCommand(list, copy.original, *bytes);
    if (listChanged)
        Save(list, copy.original, copy.name);
    if (placement != list.lastStart.placedBytes)
        folder_.RemovePlacedBytes(placement);
    platform_.CopyReadFileAtomically(copyPath, *bytes, copy.original);
}

void Backups::FileRenamed(const QString &oldPath, const QString &newPath)
{
    BackupList list = folder_.Load();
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
    if (const auto error = folder_.Write(list)) {
        throw Exception(tr("Не удалось записать в список резервных копий \"%1\" новое имя файла \"%2\": %3")
                            .arg(folder_.ListPath(), newPath, *error));
    }
}

void Backups::StartedConfigurationRenamed(const QString &newName)
{
    BackupList list = folder_.Load();
    if (list.lastStart.placedBytes.isEmpty() || list.lastStart.configuration == newName)
        return;
    list.lastStart.configuration = newName;
    SaveLastStart(list, list.lastStart.placedBytes);
}

void Backups::ForgetStartedConfiguration()
{
    BackupList list = folder_.Load();
    const QString placement = list.lastStart.placedBytes;
    if (placement.isEmpty())
        return;
    list.lastStart = {list.lastStart.simulatorConfig, list.lastStart.fingerprint, {}, {}, {}};
    SaveLastStart(list, placement);
}

void Backups::FileWritten(const QString &file)
{
    BackupList list = folder_.Load();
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
    if (const auto error = folder_.Write(list))
        throw Exception(tr("Не удалось записать список резервных копий \"%1\": %2").arg(folder_.ListPath(), *error));
    if (placementBefore != list.lastStart.placedBytes)
        folder_.RemovePlacedBytes(placementBefore);
}

bool Backups::KeepInList(BackupList &list, const QString &file, const QString &reason, CopyMarks marks)
{
    if (!QFileInfo(file).isFile())
        return false;
    const QByteArray bytes = ReadForBackup(file);
    return Copy(list, file, FingerprintedBytes(bytes), reason, marks);
}

bool Backups::Copy(BackupList &list, const QString &file, const FingerprintedBytes &bytes, const QString &reason,
                   CopyMarks marks)
{
    const QString fullPath = FullPath(file);
    const QList<qsizetype> copies = BackupFolder::CopiesOf(list.records, fullPath);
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
    if (const auto refusal = ReplaceRefusal(folder_.ListPath()))
        FailList(folder_.ListPath(), file, *refusal);
    BackupRecord record;
    const QDateTime now = QDateTime::currentDateTime();
    const CopyName name = folder_.NewName(CopyName(QFileInfo(file).fileName(), now), BackupFolder::NamesOf(list));
    record.name = name.Text();
    record.made = name.Made();
    record.original = fullPath;
    record.reason = reason;
    record.size = bytes.Bytes().size();
    record.changedSinceStart = marks.changedSinceStart;
    record.keptForGood = marks.simulatorFile && copies.isEmpty();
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
    if (!QDir().mkpath(folder_.Path()))
        FailBackup(file, tr("не удалось создать папку \"%1\"").arg(folder_.Path()));
}

QString Backups::KeepPlacement(const QString &previous, const QString &simulatorConfig, const QByteArray &placed) const
{
    if (!previous.isEmpty() && ReadOwnFile(folder_.PathOf(previous)) == placed)
        return previous;
    MakeFolder(simulatorConfig);
    const CopyName name = folder_.NewName(CopyName(NativePaths::FileNamePart(simulatorConfig),
                                                   QDateTime::currentDateTime(), 1, CopyName::kPlacementSuffix));
    if (const auto error = WriteFileAtomically(folder_.PathOf(name.Text()), placed))
        FailBackup(simulatorConfig, error.value());
    return name.Text();
}

// Writes the list with the copies of file beyond the limit left out, then deletes those
// copies; spare is never deleted.
void Backups::Save(BackupList &list, const QString &file, const QString &spare) const
{
    const QStringList expired = BackupFolder::Rotate(list, {FullPath(file)}, limit_, spare);
    MakeFolder(file);
    if (const auto error = folder_.Write(list))
        FailList(folder_.ListPath(), file, *error);
    folder_.RemoveCopies(expired);
}
