#pragma once

#include "backup/BackupList.h"
#include "backup/CopyName.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class Platform;

// What the backup folder holds: the files with the names the program gives its copies (and
// the bytes a start put in place), merged with what the list of copies says of them. It
// names new copies, rotates them away, writes the list and removes files, only ever those
// of its own names (a person's files beside them, whatever their names, are never touched).
// Which copies are kept, and when, is the policy of Backups.
class BackupFolder {
public:
    static inline const QString kListName = QStringLiteral("Список копий.ini");

    // Files are removed through platform.
    BackupFolder(QString path, Platform &platform);

    const QString &Path() const { return path_; }
    QString ListPath() const;
    // The full path of the folder's file of that name.
    QString PathOf(const QString &name) const;

    // Every copy in the folder, oldest first, and the last start, as the list says. The folder
    // says which copies there are: the list is read for the copies it names and only adds the
    // file each one copies, the reason, the marks and the fingerprint; a copy it does not name
    // takes its place by the time in its name. Sizes are left out (see BackupRecord::size).
    BackupList Load() const;

    // Whether a record is one of the copies of the file at fullPath. A copy the list does not
    // name tells only the file name it copies, not the folder: it counts as a copy of every
    // file of that name.
    static bool IsCopyOf(const BackupRecord &record, const QString &fullPath);
    // The positions of the copies of the file at fullPath among records, oldest first.
    static QList<qsizetype> CopiesOf(const QList<BackupRecord> &records, const QString &fullPath);

    // The copies of many files found by a lookup each instead of a pass through every record
    // for each file: for a command of a thousand files.
    class CopyIndex {
    public:
        explicit CopyIndex(const QList<BackupRecord> &records);
        // As BackupFolder::CopiesOf the records given.
        QList<qsizetype> CopiesOf(const QString &fullPath) const;

    private:
        QHash<QString, QList<qsizetype>> copies_;  // by '/' and the full path, or ':' and the file name
    };

    // The first of name, with its number counted up from there, that no file of the folder has
    // and taken does not hold.
    CopyName NewName(CopyName name, const QSet<QString> &taken = {}) const;
    // The names of the copies of list.
    static QSet<QString> NamesOf(const BackupList &list);

    // Leaves the copies of each file of fullPaths beyond the newest limit out of list and
    // returns their names, in list order. Copies kept for good and spare stay, uncounted.
    static QStringList Rotate(BackupList &list, const QStringList &fullPaths, int limit,
                              const QString &spare = QString());

    // Writes the list (atomically, flushed to the disk), after removing the leftovers of
    // killed writes of copies and placed bytes. The reason when it could not be written.
    std::optional<QString> Write(const BackupList &list) const;

    // Remove the folder's files of those names, only those of the form of a copy or of the
    // placed bytes respectively. A file that cannot be removed is left, silently: it is one
    // more copy in the folder, which a later rotation or the user removes.
    void RemoveCopies(const QStringList &names) const;
    void RemovePlacedBytes(const QString &name) const;

private:
    void Remove(const QString &name) const;

    QString path_;
    Platform &platform_;
};
