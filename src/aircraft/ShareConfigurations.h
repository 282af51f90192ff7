#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class Platform;
class TIniFile;

// Sharing a configuration's file with other machines and other users: a copy of it saved
// anywhere, and any settings file taken in as a configuration. Files pass byte for byte:
// their encoding, line ends and every key stay as they are.

// Saves a copy of the registered configuration's file as destination (a file the user picked
// in the save dialog). A file destination replaces is kept among the backups first. Throws an
// Exception naming the configuration, the file and the reason when the name is not registered,
// its file is missing, or the copy cannot be made.
void ExportConfiguration(const TIniFile &mgrIni, Platform &platform, const QString &name, const QString &destination);

// Why bytes do not read as a settings file at all (empty, not text, or without a single
// section); empty when they do.
QString SettingsFileProblem(const QByteArray &bytes);

struct ImportRequest {
    QString source;    // any file the user picked
    QString name;      // the configuration name to register
    QString fileName;  // in the aircraft configurations directory
};

// Copies source into the aircraft configurations directory under fileName, unchanged, and
// registers the name with that file name, as "Создать конфиг ЛА" does with the simulator's
// file: the same checks of the name and the file name, an existing file kept among the
// backups first, and the name registered only once the copy is whole (a name registered
// already is given the new file). The file name must name a file in that directory, and
// source must read as a settings file. A failure after the copy undoes it.
void ImportConfiguration(TIniFile &mgrIni, Platform &platform, const ImportRequest &request);

// The registered names whose file an import under fileName would replace, in list order.
QStringList NamesUsingImportedFile(const TIniFile &mgrIni, const QString &fileName);
