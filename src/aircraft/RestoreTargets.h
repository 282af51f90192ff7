#pragma once

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QStringList>

class TIniFile;

// The files a copy may be put back into: the simulator's file and the registered
// configurations' files. The list of copies names each copy's file by a path a person can
// edit, so a restore never trusts it alone: any other file is unknown, and nothing is
// written into it.
class RestoreTargets {
    Q_DECLARE_TR_FUNCTIONS(RestoreTargets)

public:
    // Reads the register once.
    RestoreTargets(const TIniFile &mgrIni, const QString &simulatorConfig);

    bool Contains(const QString &file) const;
    // Throws an Exception that names the file and says why when it is not among them.
    void Require(const QString &file) const;

private:
    QString simulatorConfig_;
    QString directory_;        // the aircraft directory's full path
    QSet<QString> fileNames_;  // the registered file names without folders, as the system compares them
    QStringList otherFiles_;   // the full paths of registered files with folders in their names
};
