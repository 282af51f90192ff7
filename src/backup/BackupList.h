#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

// One copy in the backup folder. Its name says which file name it copies and when it was
// made; the folder's list adds what a name cannot say.
struct BackupRecord {
    QString name;  // the copy's file name in the folder, of the form CopyName gives
    QString made;  // local time, as "yyyy-MM-dd HH:mm:ss", from the name
    // The full path of the file it copies; for a copy the list does not name, only the file
    // name that the copy's name carries.
    QString original;
    QString reason;
    qint64 size = 0;  // as Backups::Records() finds it in the folder
    // The list names the copy: without a record, which file it copies and why are unknown.
    bool listed = true;
    // The simulator or the user changed the simulator's file after a start put it there.
    bool changedSinceStart = false;
    // The simulator's file as it was before the program first replaced it: never rotated away.
    bool keptForGood = false;
    // A fingerprint of the copy's bytes (empty in lists written before it was recorded): a
    // file whose fingerprint differs needs no byte-for-byte comparison with the copy.
    QByteArray fingerprint;
};

// What the last start put in place of the simulator's file, as the list records it.
struct LastStartRecord {
    QString simulatorConfig;  // full path; empty when no start is remembered
    // Of the bytes put in place, or of those a restore or another command put there since.
    QByteArray fingerprint;
    QString configuration;  // the name as registered when it was started
    QString aircraftFile;   // full path of the configuration's file that was put in place
    // The name in the backup folder of the file that holds the bytes put in place (see
    // Backups::PlacedBytesPath); empty when none is kept (a list of an earlier version, or a
    // restore or another command put other bytes there since).
    QString placedBytes;
    bool operator==(const LastStartRecord &) const = default;
};

// The list of copies that the backup folder keeps beside them ("Список копий.ini"): a section
// for each copy it names, with the file it copies, the reason, the marks and the fingerprint,
// then the last start. A person reads it; the program reads it back through IniText, as it
// reads every settings file, so a list edited by hand reads as Windows would read it.
class BackupList {
    Q_DECLARE_TR_FUNCTIONS(BackupList)

public:
    QList<BackupRecord> records;  // every copy in the folder, oldest first
    LastStartRecord lastStart;

    // The list file's bytes: the listed records in their order, then the last start, in
    // UTF-8 with CRLF line ends. A line break in a value is stored as a space.
    QByteArray Text() const;

    // What a list file says: for each section but the last start's, the first of its name, a
    // listed record with the copy's name and what the list adds to it (the time and size of a
    // copy are the folder's to say). A record counts only with the full path of the file it
    // copies; a NUL would cut the path short where the system reads it.
    static BackupList Parse(const QByteArray &bytes);
};
