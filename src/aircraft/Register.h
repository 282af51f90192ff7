#pragma once

#include "backup/Backups.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

class IniText;
class Platform;
class TIniFile;

// MgrConfig.ini as the program keeps it: the register of aircraft configurations (its lines
// "name=file" in list order, the aircraft directory their files lie in, and the stored
// position, the entry that start-up selects), the paths of the settings part, and the
// backup limit. This is the one place that knows the file's sections and keys.
// Names match as the profile layer reads keys: letter case and outer blanks do not count,
// and of several lines that read as one name, a read finds the first.

// Whether two names name the same configuration.
bool SameConfigurationName(QStringView a, QStringView b);

// The position among names of the first that names the same configuration as name, or -1.
int PositionOf(const QStringList &names, const QString &name);

// The names that do not name the same configuration as name, in list order.
QStringList OtherNames(const QStringList &names, const QString &name);

// Each of these reads MgrConfig.ini once.

// The registered names, in list order.
QStringList RegisteredNames(const TIniFile &mgrIni);

// The list position of the configuration that the name selects, or -1 when no registered
// name matches.
int RegisteredPosition(const TIniFile &mgrIni, const QString &name);

// The name as it is registered; when no configuration has it, throws an Exception
// "<refusal>: конфигурации "<name>" нет в списке".
QString RequireRegisteredName(const TIniFile &mgrIni, const QString &name, const QString &refusal);

// The file name that a read of name gives; empty when no name matches.
QString RegisteredFileName(const TIniFile &mgrIni, const QString &name);

// The stored aircraft directory; empty when none is stored.
QString StoredAircraftDirectory(const TIniFile &mgrIni);

// The aircraft configuration file of a name, always from MgrConfig.ini (an unsaved path in
// the window does not count): the stored directory joined with the registered file name.
QString StoredAircraftPath(const TIniFile &mgrIni, const QString &name);

// The stored position; 0 when none is stored. It may name no entry (-1 after the selected
// configuration was deleted, or past the end of a list edited by hand).
int StoredPosition(const TIniFile &mgrIni);

// The four paths of the settings part, as the fields hold them.
struct StoredPaths {
    QString simulatorConfig;
    QString aircraftDirectory;
    QString simulatorExe;
    QString weatherExe;
};

// Saves the four paths in that order; a failed write stops there and keeps the writes
// before it.
void SavePaths(TIniFile &mgrIni, const StoredPaths &paths);

// The folder of copies beside MgrConfig.ini, and the copies kept in it as many of each file
// as its setting says (one read).
QString BackupFolderPath(const TIniFile &mgrIni);
Backups StoredBackups(const TIniFile &mgrIni, Platform &platform);
// The same folder for a command that only looks at the copies (the window's look at the
// last start each time it becomes active): MgrConfig.ini is not read, and a write through
// it would rotate no copy away.
Backups BackupsToLookAt(const TIniFile &mgrIni, Platform &platform);

// The writes change one line each, and keep every other byte of the file.

// Writes the file of name: in its place when a line reads as name, else after the others.
void RegisterConfiguration(TIniFile &mgrIni, const QString &name, const QString &fileName);
// The line of a registered name takes newName where it stands.
void RenameRegistered(TIniFile &mgrIni, const QString &registered, const QString &newName);
// Removes the line of a registered name.
void Unregister(TIniFile &mgrIni, const QString &registered);
// The line at position and its neighbour one step away (-1 up, 1 down) change places.
void SwapRegistered(TIniFile &mgrIni, int position, int step);
void StorePosition(TIniFile &mgrIni, int position);

// The register as one read of MgrConfig.ini finds it: the names in list order, the file a
// read of each name gives, and the aircraft directory. A command that looks at several
// names, or at a name and its file, asks this: each function above reads the file again,
// and a read takes longer the longer the list.
class ConfigurationList {
public:
    explicit ConfigurationList(const TIniFile &mgrIni);

    const QStringList &Names() const { return names_; }
    QString Directory() const { return directory_; }
    // As PositionOf among the names.
    int PositionOf(const QString &name) const;
    // As PositionOf, for many names at once: from one pass over the list, not one for each.
    QList<int> PositionsOf(const QStringList &names) const;
    // The file name, and the configuration's file, of the name at a position.
    QString FileNameAt(int position) const { return fileNames_.value(position); }
    QString AircraftPathAt(int position) const;
    // The name as it is registered; name itself when none matches.
    QString Spelling(const QString &name) const;
    // As RequireRegisteredName.
    QString RequireRegistered(const QString &name, const QString &refusal) const;
    // The file name a read of name gives; empty when no name matches.
    QString FileName(const QString &name) const;
    // As StoredAircraftPath.
    QString AircraftPath(const QString &name) const;
    // The other registered names whose file is file, in list order: by its path, or by its
    // identity (a symbolic or hard link to it, or the file it is a link to).
    QStringList OthersUsingFile(const QString &registered, const QString &file) const;

private:
    QStringList names_;
    QStringList fileNames_;  // of names_[i], as a read of that name gives it
    QString directory_;
};

// What the window shows beside the list, for the name in its box: the paths of the
// settings part and the file of the name.
struct ShownSettings {
    QString simulatorConfig;
    QString aircraftDirectory;
    QString fileName;  // as a read of the name gives it; empty for a name that is not registered
    QString simulatorExe;

    QString AircraftPath() const;  // the directory joined with the file name
};

// Everything MgrConfig.ini holds, from one read: what start-up shows and what "Старт MFS"
// goes by are read this way, and handed on. The file of a name is looked up in the text
// as read when it is asked for: start-up and a start each need one.
class StoredSettings {
public:
    QStringList names;  // the registered names, in list order
    int position = 0;   // as StoredPosition
    StoredPaths paths;
    QString backupFolder;
    int backupLimit = Backups::kDefaultLimit;

    // The file name a read of name gives (empty when no name matches), and the
    // configuration's file: the aircraft directory joined with it.
    QString FileName(const QString &name) const;
    QString AircraftPath(const QString &name) const;
    ShownSettings Shown(const QString &name) const;
    Backups MakeBackups(Platform &platform) const { return Backups(backupFolder, backupLimit, platform); }

private:
    friend StoredSettings ReadStoredSettings(const TIniFile &mgrIni);
    explicit StoredSettings(const IniText &text);
    std::shared_ptr<const IniText> text_;
};
StoredSettings ReadStoredSettings(const TIniFile &mgrIni);
