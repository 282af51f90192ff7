#include "backup/BackupFolder.h"

#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/FolderFiles.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "platform/WriteLeftovers.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// A copy with the place its name gives it among the others.
struct NamedCopy {
    CopyName name;
    BackupRecord record;
    bool operator<(const NamedCopy &other) const { return name < other.name; }
};

}  // namespace

BackupFolder::BackupFolder(QString path, Platform &platform) : path_(std::move(path)), platform_(platform) {}

QString BackupFolder::ListPath() const { return PathOf(kListName); }

QString BackupFolder::PathOf(const QString &name) const { return NativePaths::Join(path_, name); }

BackupList BackupFolder::Load() const
{
    // The copies: the folder's files with the names the program gives them. Links are not
    // files the program made. Their sizes are left to Backups::Records(): a start asks the
    // folder only about a copy whose fingerprint may be its file's.
    QHash<QString, NamedCopy> inFolder;
    for (const QString &name : FileNamesIn(path_)) {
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
    QString ignored;
    if (const auto bytes = ReadFileBytes(ListPath(), ignored)) {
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

bool BackupFolder::IsCopyOf(const BackupRecord &record, const QString &fullPath)
{
    return record.listed ? SameFullPath(record.original, fullPath)
                         : SameFullPath(record.original, NativePaths::FileNamePart(fullPath));
}

QList<qsizetype> BackupFolder::CopiesOf(const QList<BackupRecord> &records, const QString &fullPath)
{
    QList<qsizetype> copies;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (IsCopyOf(records[i], fullPath))
            copies.append(i);
    }
    return copies;
}

BackupFolder::CopyIndex::CopyIndex(const QList<BackupRecord> &records)
{
    for (qsizetype i = 0; i < records.size(); ++i)
        copies_[(records[i].listed ? u'/' : u':') + FullPathKey(records[i].original)].append(i);
}

QList<qsizetype> BackupFolder::CopyIndex::CopiesOf(const QString &fullPath) const
{
    QList<qsizetype> found = copies_.value(u'/' + FullPathKey(fullPath));
    found += copies_.value(u':' + FullPathKey(NativePaths::FileNamePart(fullPath)));
    std::sort(found.begin(), found.end());
    return found;
}

CopyName BackupFolder::NewName(CopyName name, const QSet<QString> &taken) const
{
    for (;; ++name.number) {
        const QString text = name.Text();
        if (!taken.contains(text) && !QFileInfo::exists(PathOf(text)))
            return name;
    }
}

QSet<QString> BackupFolder::NamesOf(const BackupList &list)
{
    QSet<QString> names;
    names.reserve(list.records.size());
    for (const BackupRecord &record : list.records)
        names.insert(record.name);
    return names;
}

QStringList BackupFolder::Rotate(BackupList &list, const QStringList &fullPaths, int limit, const QString &spare)
{
    // One file's copies are found in one pass; many files' through an index, made in one.
    std::optional<CopyIndex> index;
    if (fullPaths.size() > 1)
        index.emplace(list.records);
    QSet<QString> expired;
    for (const QString &fullPath : fullPaths) {
        QList<qsizetype> rotating = index ? index->CopiesOf(fullPath) : CopiesOf(list.records, fullPath);
        rotating.removeIf([&](qsizetype i) { return list.records[i].keptForGood || list.records[i].name == spare; });
        for (qsizetype i = 0; i + limit < rotating.size(); ++i)
            expired.insert(list.records[rotating[i]].name);
    }
    QStringList names;
    if (expired.isEmpty())
        return names;
    list.records.removeIf([&](const BackupRecord &record) {
        if (!expired.contains(record.name))
            return false;
        names.append(record.name);
        return true;
    });
    return names;
}

std::optional<QString> BackupFolder::Write(const BackupList &list) const
{
    // A killed copy's temporary file has a name no later copy will have: only a write of the
    // list, which follows every copy and placement, removes it.
    RemoveWriteLeftoversIn(path_, [](const QString &target) {
        return CopyName::Parse(target).has_value() || CopyName::Parse(target, CopyName::kPlacementSuffix).has_value();
    });
    return WriteFileAtomically(ListPath(), list.Text());
}

void BackupFolder::RemoveCopies(const QStringList &names) const
{
    for (const QString &name : names) {
        if (CopyName::Parse(name))
            Remove(name);
    }
}

// Only a file of the form the program gives the placed bytes: a list edited by hand may
// name anything.
void BackupFolder::RemovePlacedBytes(const QString &name) const
{
    if (CopyName::Parse(name, CopyName::kPlacementSuffix))
        Remove(name);
}

void BackupFolder::Remove(const QString &name) const
{
    // The platform throws when the file cannot be removed: it is left, as said.
    try {
        platform_.RemoveFile(PathOf(name));
    } catch (const Exception &) {
    }
}
