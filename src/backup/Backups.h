#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

class Platform;
class TIniFile;

// One kept copy of a file, as the folder's list records it.
struct BackupRecord {
    QString name;      // the copy's file name in the folder
    QString made;      // local time, as "yyyy-MM-dd HH:mm:ss"
    QString original;  // the full path of the file it copies
    QString reason;
    qint64 size = 0;
    // The simulator or the user changed the simulator's file after a start put it there.
    bool changedSinceStart = false;
    // The simulator's file as it was before the program first replaced it: never rotated away.
    bool keptForGood = false;
    // A fingerprint of the copy's bytes (empty in lists written before it was recorded): a
    // file whose fingerprint differs needs no byte-for-byte comparison with the copy.
    QByteArray fingerprint;
};

// The folder of byte-for-byte copies that the program keeps of every file before it
// replaces it, with a list of what each copy is ("Список копий.ini", newest last). Copies
// and the list are written atomically; a copy that cannot be made stops the replacement
// (each operation throws an Exception that names the file and the reason).
class Backups {
    Q_DECLARE_TR_FUNCTIONS(Backups)

public:
    static constexpr int kDefaultLimit = 30;
    static inline const QString kListName = QStringLiteral("Список копий.ini");

    // The folder beside MgrConfig.ini, keeping as many copies of each file as its setting says.
    Backups(const TIniFile &mgrIni, Platform &platform);
    Backups(QString folder, int limit, Platform &platform);

    QString Folder() const { return folder_; }
    QString PathOf(const BackupRecord &record) const;

    // Newest first; copies whose files are gone are left out.
    QList<BackupRecord> Records() const;

    // Before "Старт MFS" puts the aircraft file placedSource in place of simulatorConfig:
    // keeps the simulator's file, marked when it is not what the last start put there, and
    // remembers what this start puts there. Returns placedSource's bytes as read, which are
    // what the start then puts in place.
    QByteArray KeepBeforeStart(const QString &simulatorConfig, const QString &configurationName,
                               const QString &placedSource);

    // Before "Создать конфиг ЛА" replaces an existing aircraft file. Returns the path of the
    // copy that holds its bytes (made now, or its newest copy when that holds the same
    // bytes), from which a failed creation puts it back; empty when there is no such file.
    QString KeepBeforeCreating(const QString &aircraftFile, const QString &configurationName);

    // Before file is replaced for another reason. Nothing when there is no such file.
    void Keep(const QString &file, const QString &reason);

    // Before file is removed: its newest copy (made now unless one holds the same bytes)
    // is never rotated away, since nothing else will hold those bytes.
    void KeepBeforeRemoving(const QString &file, const QString &reason);

    // Puts the copy back in place of the file it came from, after keeping that file.
    void Restore(const BackupRecord &record);

private:
    struct LastStart {
        QString file;
        QByteArray hash;
    };
    struct List {
        QList<BackupRecord> records;  // oldest first
        LastStart lastStart;
    };

    List Load() const;
    void Save(List &list, const QString &file, const QString &spare = QString()) const;
    // Copies file into the folder and records it in list; false when there is no such file
    // or its bytes equal those of its newest copy.
    bool KeepInList(List &list, const QString &file, const QString &reason);
    bool Copy(List &list, const QString &file, const QByteArray &bytes, const QByteArray &fingerprint,
              const QString &reason, bool changed, bool simulatorFile);
    void MakeFolder(const QString &file) const;
    QString NewName(const List &list, const QString &file, const QDateTime &made) const;

    QString folder_;
    int limit_;
    Platform &platform_;
};
