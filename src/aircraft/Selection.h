#pragma once

#include <QString>
#include <QStringList>

class TIniFile;

// The list position of the configuration that the name selects: the first registered name
// that the profile layer takes for the same key (letter case and outer blanks do not
// count), or -1 when no registered name matches.
int RegisteredPosition(const TIniFile &mgrIni, const QString &name);

// The registered names, in list order.
QStringList RegisteredNames(const TIniFile &mgrIni);

// The position among names of the first that the profile layer takes for name, or -1.
int PositionOf(const QStringList &names, const QString &name);

// The name as it is registered; when no configuration has it, throws an Exception
// "<refusal>: конфигурации "<name>" нет в списке".
QString RequireRegisteredName(const TIniFile &mgrIni, const QString &name, const QString &refusal);

// The aircraft configuration file of a name, always from MgrConfig.ini (an unsaved path in
// the window does not count): the stored directory joined with the registered file name.
QString StoredAircraftPath(const TIniFile &mgrIni, const QString &name);

// The two values of the main window.
struct MainValues {
    int vertexLevel = 0;
    int panRate = 0;
};
MainValues ReadMainValues(const TIniFile &aircraftFile);
// As the file holds them, not brought into the fields' ranges: what tells whether a command
// changed them.
MainValues ReadStoredMainValues(const TIniFile &aircraftFile);
// Both in one write: the file holds both new values or neither.
void WriteMainValues(TIniFile &aircraftFile, MainValues values);

// What the window shows for a configuration name.
struct Selection {
    QString fileName;      // as registered; empty for a name that is not
    QString aircraftPath;  // the file the shown values come from and go to
    MainValues values;
};
Selection SelectConfiguration(const TIniFile &mgrIni, const QString &name);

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
    // As RequireRegisteredName.
    QString RequireRegistered(const QString &name, const QString &refusal) const;
    // The file name a read of name gives; empty when no name matches.
    QString FileName(const QString &name) const;
    // As StoredAircraftPath.
    QString AircraftPath(const QString &name) const;
    // The other registered names whose file is file, in list order.
    QStringList OthersUsingFile(const QString &registered, const QString &file) const;

private:
    QStringList names_;
    QStringList fileNames_;  // of names_[i], as a read of that name gives it
    QString directory_;
};
