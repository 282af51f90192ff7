#pragma once

#include "backup/BackupFolder.h"
#include "backup/BackupList.h"
#include "backup/CopyName.h"
#include "backup/Fingerprint.h"
#include "platform/PathRules.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Platform;

// The folder of byte-for-byte copies that the program keeps of every file before it
// replaces it, with a list of what each copy is ("Список копий.ini", newest last). The
// folder says which copies there are: the list is read for the copies it names and only
// adds the file each one copies, the reason, the marks and the fingerprint. Only files of
// the folder with the names the program gives its copies are ever rotated, restored or
// shown. Copies and the list are written atomically; a copy that cannot be made stops the
// replacement (each operation throws an Exception that names the file and the reason).
class Backups {
    Q_DECLARE_TR_FUNCTIONS(Backups)

public:
    static constexpr int kDefaultLimit = 30;
    static constexpr const QString &kListName = BackupFolder::kListName;

    // The folder, keeping at most limit copies of each file.
    Backups(QString folder, int limit, Platform &platform);

    QString Folder() const { return folder_.Path(); }
    int Limit() const { return limit_; }
    QString PathOf(const BackupRecord &record) const;

    // Every copy in the folder, newest first, with its size.
    QList<BackupRecord> Records() const;

    // What the last start put in place, as the list says; nothing when no start is remembered.
    LastStartRecord LastStart() const;
    // The full path of the folder's file that holds the bytes the last start put in place;
    // empty when none is kept.
    QString PlacedBytesPath(const LastStartRecord &last) const;

    // What a start has kept before it puts an aircraft file in place: the bytes it puts
    // there, and what the list is to say of it once the simulator runs (RecordStart).
    class StartCopy {
    public:
        const QByteArray &Placed() const { return placed_; }

    private:
        friend class Backups;
        QByteArray placed_;
        QString simulatorConfig_;
        BackupList list_;               // with the copy, and this start as the last one
        LastStartRecord earlierStart_;  // what the list said of the last start before this one
        bool copied_ = false;           // the list has a copy to record, made now or made newest
    };

    // Before "Старт MFS" puts the aircraft file placedSource in place of simulatorConfig:
    // keeps the simulator's file in the folder (on the disk when this returns), unless a
    // copy holds its bytes, and reads placedSource, whose bytes as read are what the start
    // then puts in place. The list is not written: RecordStart does that after the launch.
    StartCopy KeepBeforeStart(const QString &simulatorConfig, const QString &configurationName,
                              const QString &placedSource);
    // The same when the start has read placedSource already: placed, the bytes it read, are
    // what it puts in place, and the file is not read again.
    StartCopy KeepBeforeStart(const QString &simulatorConfig, const QString &configurationName,
                              const QString &placedSource, QByteArray placed);

    // After the start, or after a start that stopped once the copy was made: keeps the
    // placed bytes in the folder (in place of those the previous start put there), and the
    // list records the copy, marked when the simulator's file was not what the last start
    // put there, and, when placed, what this start put there: the configuration, its file
    // and those bytes; then the copies beyond the limit are rotated away. The copy itself is
    // already in the folder, so a failure here (which names the list and the copy) costs at
    // most its reason and mark.
    void RecordStart(const StartCopy &kept, bool placed);

    // Before "Создать конфиг ЛА" replaces an existing aircraft file. Returns the path of the
    // copy that holds its bytes (made now, or its newest copy when that holds the same
    // bytes), from which a failed creation puts it back; empty when there is no such file.
    QString KeepBeforeCreating(const QString &aircraftFile, const QString &configurationName);

    // Before file is replaced for another reason. Nothing when there is no such file. The
    // first copy of the simulator's file (simulatorFile) is kept for good, as a start keeps it.
    enum class Kind { Other, SimulatorFile };
    void Keep(const QString &file, const QString &reason, Kind kind = Kind::Other);

    // Before one command replaces several files: a copy of each, of the bytes the command read
    // (files, paired with them, each once), unless a copy holds those bytes already; then the
    // list, written once. Returns the path of each file's copy, in order. When a copy or the
    // list cannot be written, the copies made now are removed and it throws.
    struct ReadFile {
        QString file;
        QByteArray bytes;
        bool simulatorFile = false;  // its first copy is kept for good
    };
    QStringList KeepAll(const QList<ReadFile> &files, const QString &reason);

    // Before file is removed: its newest copy (made now unless one holds the same bytes)
    // is never rotated away, since nothing else will hold those bytes.
    void KeepBeforeRemoving(const QString &file, const QString &reason);

    // Puts the copy back in place of the file it came from, after keeping that file. A
    // restore counts as the last placement of the file, as a start does, but of no
    // configuration: what a start put there is no longer kept. Refused for a copy
    // the list does not name: which file it copies is unknown.
    void Restore(const BackupRecord &record);

    // After file oldPath was renamed to newPath: its copies' records, and the last start when
    // it put that file in place, name newPath.
    void FileRenamed(const QString &oldPath, const QString &newPath);

    // The last start belongs to the configuration it names. Renamed, it is named anew;
    // removed, or its file given other bytes by a command, it is forgotten: the simulator's
    // file then holds no configuration that its changes could be taken into.
    void StartedConfigurationRenamed(const QString &newName);
    void ForgetStartedConfiguration();

    // After a command other than a start wrote file: when it is the file the last start
    // replaced, it now holds the command's bytes, no configuration's, and the next start
    // compares it with those.
    void FileWritten(const QString &file);

private:
    // Rotates the copies of file, writes the list and deletes the copies rotated away; spare
    // is never deleted.
    void Save(BackupList &list, const QString &file, const QString &spare = QString()) const;
    // What a new copy's record says besides its file and reason.
    struct CopyMarks {
        bool changedSinceStart = false;  // the simulator's file no longer what the last start put there
        bool simulatorFile = false;      // a first copy of it is kept for good
    };
    // Copies file into the folder and records it in list, unless a copy of it holds the same
    // bytes; false when there is no such file or the list stays as it was.
    bool KeepInList(BackupList &list, const QString &file, const QString &reason, CopyMarks marks);
    bool Copy(BackupList &list, const QString &file, const FingerprintedBytes &bytes, const QString &reason,
              CopyMarks marks);
    void MakeFolder(const QString &file) const;
    // Keeps the bytes a start puts in place of simulatorConfig in a file of the folder, unless
    // previous, the file the last start kept, holds them already; returns its name.
    QString KeepPlacement(const QString &previous, const QString &simulatorConfig, const QByteArray &placed) const;
    // The list's last start as file holds bytes now that no start put there; false when it
    // is not that start's file or says so already.
    static bool PlacedByCommand(BackupList &list, const QString &file, const QByteArray &bytes);
    // Writes the list changed in its last start only, and removes the placed bytes it no
    // longer names.
    void SaveLastStart(const BackupList &list, const QString &placementBefore) const;

    BackupFolder folder_;
    int limit_;
    Platform &platform_;
};
